// DEL-ALL: one list and its colours deleted after a question.
#include "firmware/dialogs/popup/popup.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/sheetapp/listinput/list_input.h"
#include "firmware/storage/lists/lists.h"
#include "registry/message_ids.h"

namespace {
// Asks whether to delete one list and waits in a popup until a key gives a definite answer. F1
// deletes at once, while the popup is still open; the other answers leave the list alone.
constexpr int32_t kX1 = 27, kY1 = 9, kX2 = 357, kY2 = 129;
constexpr int kSize = 4;
}  // namespace

int ledit_delete_all_dialog(int32_t list) {
  popup_save_area(kX1, kY1, kX2, kY2);
  popup_draw_frame(kX1, kY1, kX2, kY2);
  msg_print_popup(kSize, 1, 1, MSG_DELETE_LIST);
  msg_print_popup(kSize, 1, 2, MSG_BLANK_224);
  msg_print_popup(kSize, 1, 3, MSG_YES);
  msg_print_popup(kSize, 1, 4, MSG_NO);
  int answer = 1;
  // 1 means still asking; it differs from the three answers 0, -1 and -2. Typed characters and
  // other keys leave it at 1.
  while (answer == 1) {
    uint32_t code = 0;
    if (key_read(&code, 0, nullptr)) continue;
    if (code == KEY_F1) {
      var_list_delete(0, static_cast<uint8_t>(list));  // the list, then its companion
      answer = LEDIT_STORED;
    } else if (code == KEY_EXIT || code == KEY_F6) {
      answer = LEDIT_EXIT;
    } else if (code == KEY_QUIT) {
      answer = LEDIT_QUIT;
    }
  }
  popup_close();
  return answer;
}
