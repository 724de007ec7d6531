// "Delete Coefficients?": F1 answers yes; EXIT, F6 and QUIT no.
#include "firmware/dialogs/msgbox/msgbox.h"
#include "firmware/dialogs/popup/popup_session.h"
#include "firmware/equation/equation.h"
#include "firmware/screen/messages/msg_draw.h"
#include "registry/message_ids.h"

namespace {
constexpr int kSize = 5;
// The question takes three consecutive message numbers, so these must stay adjacent in the
// registry.
constexpr int32_t kLines[kSize] = {MSG_DELETE_COEFFICIENTS, MSG_DELETE_COEFFICIENTS + 1, MSG_DELETE_COEFFICIENTS + 2,
                                   MSG_YES, MSG_NO};
}  // namespace

bool eq_confirm_delete() {
  PopupSession s;
  popup_session_begin_size(&s, POPUP_SAVE_CURSOR, kSize);
  for (int row = 1; row <= kSize; ++row) msg_print_popup(kSize, 1, row, kLines[row - 1]);
  // The answer is held until the popup session has ended, so yes and no both close it; a result
  // other than 1 counts as no.
  const int yes = popup_yes_no_wait();
  popup_session_end(&s);
  return yes == 1;
}
