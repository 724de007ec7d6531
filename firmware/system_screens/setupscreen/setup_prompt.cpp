// The number prompt of the SETUP screen and the question whether a
// background picture's view window is to be loaded.
#include "firmware/dialogs/msgbox/msgbox.h"
#include "firmware/dialogs/popup/popup.h"
#include "firmware/input/input.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/picture/pict.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/storage/fls/fls.h"
#include "firmware/system_screens/setupscreen/setup_graphing.h"
#include "firmware/system_screens/setupscreen/setup_screen.h"
#include "registry/message_ids.h"

namespace {
constexpr int kPromptPopup = 3;       // (27,33)-(357,129)
constexpr int kPromptEndColumn = 16;  // the prompt ends at x 270
enum ViewQuestion : uint32_t { MSG_VIEW_2, MSG_VIEW_3, MSG_VIEW_4 };
constexpr int kViewQuestionSize = 5;

// Whether a picture file carries a view-window block.
bool has_view_window(const uint16_t* path) {
  StorageHandle h = fls_open(path, 1);
  if (h < 0) return false;
  PictureHeader header;
  bool has = pict_check_header(h, &header) == 0 && (header.flags & (PICT_VIEW_8 | PICT_VIEW_16)) != 0;
  fls_close(h);
  return has;
}

// The labels of the screen's options mean nothing while a number is typed:
// the bar stays blank until the prompt closes.
void blank_fkey_bar() {
  static const uint8_t kNoLabel[192] = {};
  for (int place = 0; place < 6; ++place) fkey_draw_icon(place, kNoLabel);
}
}  // namespace

int setup_number_prompt(int32_t line1, int32_t line2, int32_t prompt, int minimum, int maximum) {
  CursorState cursor;
  if (!popup_save_state(&cursor, nullptr, kPromptPopup)) return -1;
  blank_fkey_bar();
  msg_print_popup(kPromptPopup, 1, 1, line1);
  msg_print_popup(kPromptPopup, 1, 2, line2);
  MsgText text;
  if (msg_get(prompt, &text)) msg_draw_text_right_row5(&text, kPromptEndColumn);
  int n = -1;
  int r = input_read_int_range(minimum, maximum, &n);
  popup_close();
  fkey_draw_bar();
  disp_restore_cursor(&cursor);
  if (r == INPUT_EXIT || r == INPUT_QUIT) return -2;
  return r == INPUT_ACCEPTED ? n : -1;
}

void pict_ask_load_view_window(const uint16_t* path) {
  if (!path || !has_view_window(path)) return;
  if (popup_question_numbers(MSG_VIEW_1, MSG_VIEW_2, MSG_VIEW_3, MSG_VIEW_4, kViewQuestionSize) == 1)
    graph_view_window_from_picture(path);
}
