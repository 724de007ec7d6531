// The question before a memo, every memo or a picture is deleted.
#include "firmware/dialogs/msgbox/msgbox.h"
#include "firmware/dialogs/popup/popup_session.h"
#include "firmware/noterra/memo/notr_memo.h"
#include "firmware/screen/messages/msg_draw.h"
#include "registry/message_ids.h"

namespace {
constexpr int kSize = 4;

int32_t question_of(int action) {
  switch (action) {
    case NOTR_MEMO_DELETE:
      return MSG_DELETE_MEMO;  // "Delete Memo?"
    case NOTR_MEMO_DELETE_ALL:
      return MSG_DELETE_ALL;  // "Delete All?"
    case NOTR_MEMO_DELETE_PICTURE:
      return MSG_DELETE_PICTURE;  // "Delete Picture?"
    default:
      return 0;
  }
}
}  // namespace

int notr_confirm_delete(int action) {
  PopupSession session{};
  popup_session_begin_size(&session, POPUP_SAVE_CURSOR, kSize);
  msg_print_popup(kSize, 1, 1, question_of(action));
  msg_print_popup(kSize, 1, 3, MSG_YES);
  msg_print_popup(kSize, 1, 4, MSG_NO);
  const int yes = popup_yes_no_wait();
  popup_session_end(&session);
  return yes ? 1 : 0;
}
