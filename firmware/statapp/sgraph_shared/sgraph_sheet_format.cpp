// The question before conditional formats of cells are changed, and the
// spreadsheet saves graph commands leave pending.
#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/dialogs/popup/popup.h"
#include "firmware/exam/exam.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/popup/popup_frame.h"
#include "firmware/sheet/condrecord/cond_record.h"
#include "firmware/sheet/editstate/sheet_edit.h"
#include "firmware/statapp/sgraph_shared/sgraph_screen_shared.h"
#include "firmware/statapp/sgraph_sheet/sgraph_sheet_paint.h"
#include "registry/error_codes.h"
#include "registry/message_ids.h"

// Asks before conditional formats are changed and writes the spreadsheet saves that graph commands
// left pending. The question appears only if some cell in the range has an active format, so
// callers get 2 without a popup otherwise. The two flags below collect work from commands until
// sgraph_flush_sheet_saves clears them and saves, conditions before cells.
uint32_t g_sgraph_pending_conditions = 0;
uint32_t g_sgraph_pending_cells = 0;

namespace {
constexpr int kAnswerYes = 0, kAnswerNo = 1, kAnswerNone = 2;
constexpr int kPopupSize = 4;
constexpr int32_t kX1 = 27, kY1 = 9, kX2 = 357, kY2 = 153;
constexpr int32_t kMessages[] = {MSG_CHANGE_CONDITIONAL_FORMAT, MSG_CHANGE_CONDITIONAL_FORMAT + 1,
                                 MSG_CHANGE_CONDITIONAL_FORMAT + 2, MSG_YES, MSG_NO};

bool range_has_conditions(int first_column, int last_column, int first_row, int last_row) {
  // Stops at the first active cell. A reversed range, say columns 5 to 3, holds no cells and so
  // counts as having none.
  for (int column = first_column; column <= last_column; ++column)
    for (int row = first_row; row <= last_row; ++row)
      if (sgraph_cell_has_active_format(column, row)) return true;
  return false;
}

int ask() {
  int32_t x1 = kX1, y1 = kY1, x2 = kX2, y2 = kY2;
  popup_stack(1, &x1, &y1, &x2, &y2);
  // The key locks are kept and all set while the popup is open; they must be put back before
  // returning.
  const uint16_t locks = fkey_lock_get();
  fkey_lock_set(0xFFFF);
  popup_draw_frame(kX1, kY1, kX2, kY2);
  for (int row = 0; row < 5; ++row) msg_print_popup_clear(kPopupSize, 1, row + 1, kMessages[row]);
  // No is the preset answer, so F6, EXIT and QUIT only have to leave the loop. Other keys are
  // ignored.
  int answer = kAnswerNo;
  for (;;) {
    uint32_t key = 0;
    if (key_read(&key, 0, nullptr) == 1) continue;
    if (key == KEY_F1) {
      answer = kAnswerYes;
      break;
    }
    if (key == KEY_F6 || key == KEY_EXIT || key == KEY_QUIT) break;
  }
  fkey_lock_reset();
  fkey_lock_set(locks);
  popup_close();
  return answer;
}

int report(int code) {
  if (code == ERR_EXAM_MODE)
    popup_stack_guard(0);
  else
    err_report(static_cast<uint32_t>(code));
  return code;
}
}  // namespace

bool sgraph_cell_has_active_format(int column, int row) {
  static SheetCellConditions c;  // large; the screens never nest this
  // Needs both a successful read, answer 1, and an active condition; an index of 0 already counts
  // as one.
  return sheet_read_cell_conditions(column, row, &c) == 1 && sgraph_first_active_condition(c) >= 0;
}

int sgraph_ask_change_format(int first_column, int last_column, int first_row, int last_row) {
  if (!range_has_conditions(first_column, last_column, first_row, last_row)) return kAnswerNone;
  return ask();
}

int sgraph_flush_sheet_saves() {
  int e = 0;
  if (g_sgraph_pending_conditions) {
    // Each flag is cleared before its save, so a failed save is not tried again by the next call.
    g_sgraph_pending_conditions = 0;
    e = sheet_save_conditions();
  }
  // After a failed conditions save the cells are not written, but their flag stays set and a later
  // call still saves them.
  if (e == 0 && g_sgraph_pending_cells) {
    g_sgraph_pending_cells = 0;
    e = sheet_save_work();
  }
  return e ? report(e) : 0;
}
