// Message-line boxes and the choice between 1 and 2.
#include "firmware/dialogs/msgbox/msg_line.h"
#include "firmware/dialogs/msgbox/msgbox.h"
#include "firmware/dialogs/popup/popup_session.h"
#include "firmware/screen/messages/msg_draw.h"
#include "registry/message_ids.h"

namespace {
// A message number of 0 leaves its row blank and does not move later lines up: with m2 at 0, m3
// still prints in row 3.
void print_rows(int size, const uint32_t* lines, int count) {
  for (int i = 0; i < count; ++i)
    if (lines[i]) msg_print_popup(size, 1, i + 1, static_cast<int32_t>(lines[i]));
}
}  // namespace

void popup_message_lines(uint32_t m1, uint32_t m2, uint32_t m3, uint32_t m4) {
  PopupSession s;
  popup_session_begin_size(&s, POPUP_SAVE_CURSOR, 4);
  const uint32_t lines[4] = {m1, m2, m3, m4};
  print_rows(4, lines, 4);
  popup_wait_keys(kClosingKeys);
  popup_session_end(&s);
}

void popup_message_lines5(uint32_t m1, uint32_t m2, uint32_t m3, uint32_t m4) {
  PopupSession s;
  popup_session_begin_size(&s, POPUP_SAVE_CURSOR, 5);
  // The prompt is the fifth entry, so it lands in row 5 whichever of the other lines are 0.
  const uint32_t lines[5] = {m1, m2, m3, m4, MSG_PRESS_EXIT};
  print_rows(5, lines, 5);
  popup_wait_keys(kClosingKeys);
  popup_session_end(&s);
}

// Works as a question, so AC and the arrow keys do not close it, unlike the message boxes above.
int popup_choose_1_2(uint32_t m1, uint32_t m2, uint32_t m3, uint32_t m4) {
  PopupSession s;
  popup_session_begin_size(&s, POPUP_KEEP_CURSOR, 4);
  const uint32_t lines[4] = {m1, m2, m3, m4};
  print_rows(4, lines, 4);
  // 0 means undecided; the possible answers 49, 50 and -1 are all nonzero and end the loop.
  int result = 0;
  while (!result) {
    uint32_t code = 0;
    uint32_t is_char = key_read(&code, 0, nullptr);
    // Characters and keys arrive in the same variable, so is_char has to be tested along with the
    // code.
    if (is_char && (code == '1' || code == '2'))
      result = static_cast<int>(code);
    else if (!is_char && (code == KEY_EXIT || code == KEY_QUIT))
      result = -1;
  }
  popup_session_end(&s);
  return result;
}
