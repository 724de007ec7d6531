// The storage memory behind the document: the warning when it is nearly
// full, and its optimisation.
#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/dialogs/msgbox/msgbox.h"
#include "firmware/dialogs/popup/popup_session.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/noterra/doccmd/notr_doccmd.h"
#include "firmware/noterra/state/notr_state.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/system_screens/screenhelp/screenhelp.h"
#include "registry/error_codes.h"
#include "registry/message_ids.h"

namespace {
// A document as large as main memory must still fit.
constexpr uint32_t kRoomNeeded = 64048;
// Five lines of warning and the line about EXIT fill the six rows.
constexpr int kWarningSize = 6;
constexpr int kOptimizeDone = 0, kOptimizeNothing = 1, kOptimizeBreak = -46;

void warn() {
  PopupSession session{};
  popup_session_begin_size(&session, POPUP_SAVE_CURSOR, kWarningSize);
  // The five lines have consecutive message ids: row 1 shows the first id, row 5 the first plus 4.
  // Renumbering them would break the popup.
  for (int row = 1; row <= 5; ++row) msg_print_popup(kWarningSize, 1, row, MSG_STORAGE_MEMORY_NEARLY_FULL + row - 1);
  msg_print_popup(kWarningSize, 1, 6, MSG_PRESS_EXIT);
  const uint32_t keys[] = {KEY_EXIT, KEY_QUIT};
  popup_wait_keys(keys);
  popup_session_end(&session);
}
}  // namespace

int (*g_notr_free_space)(uint32_t* out) = fls_free_space;

// Shows its own popups, so callers may ignore the answer, as notr_save_document does after a
// successful save.
uint32_t notr_check_storage_space() {
  switch (fls_device_of_path(g_notr_state.doc_path)) {
    case FLS_DEVICE_HOST:
      return KEY_EXE;
    case FLS_DEVICE_FLASH: {
      uint32_t free_bytes = 0;
      // Nonzero means the free space could not be read, so free_bytes is not used.
      if (g_notr_free_space(&free_bytes) != 0) {
        err_report(ERR_MEMORY);
        return KEY_EXIT;
      }
      // Exactly 64048 bytes are still enough, 64047 bring the warning.
      if (free_bytes >= kRoomNeeded) return KEY_EXE;
      warn();
      return KEY_EXIT;
    }
    default:
      err_report(ERR_MEMORY);
      return KEY_EXIT;
  }
}

void notr_optimize_storage() {
  // The outcome decides the display: nothing to do stays silent, success shows a popup, and a
  // break has its own error box.
  const int result = fls_optimize(g_notr_state.doc_path);
  switch (result) {
    case kOptimizeNothing:
      return;
    case kOptimizeDone:
      popup_message_lines(MSG_BLANK_371, MSG_COMPLETE, MSG_BLANK_371, 0);
      return;
    case kOptimizeBreak:
      err_report(ERR_BREAK);
      return;
    // These three results are passed on with their own code, while an unlisted one ends in the
    // general memory error box.
    case -23:
    case -14:
    case -5:
      fls_report_error(result);
      return;
    default:
      err_report(ERR_MEMORY);
      return;
  }
}
