/*
 * Shows a yes/no question in a popup and blocks on the keyboard until it is answered. The box is
 * drawn first, then the key loop runs, and the popup is closed once the answer is known. A caller
 * that has drawn its own box enters the key loop directly.
 */
#include "firmware/geometry/ui/screens/geo_question.h"

#include "firmware/dialogs/popup/popup.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/popup/popup_frame.h"
#include "firmware/screen/print/text_print.h"

bool geo_msg_question(const GeoMsgLine* lines, int32_t count, bool* quit) {
  // Held to 1..6, so 9 lines give a box of 6, and a count of 0 still reads lines[0].
  const int size = count < 1 ? 1 : count > 6 ? 6 : static_cast<int>(count);
  const bool opened = popup_open(size) != 0;
  if (opened) {
    for (int i = 0; i < size; ++i) {
      if (lines[i].number < 0) continue;
      if (!lines[i].source) {
        msg_print_popup(size, 1, i + 1, lines[i].number);
        continue;
      }
      MsgText text;
      geo_msg_text(lines[i].number, &text);
      MsgCodePageFont font(text.code_page);
      popup_print_at(size, text.text, 1, i + 1, 0, 0, 7);
    }
  }
  // Asked even when the popup did not open, so the answer keys still work without a box.
  const bool yes = geo_wait_yes_no(quit);
  if (opened) popup_close();
  return yes;
}

bool geo_wait_yes_no(bool* quit) {
  if (quit) *quit = false;
  for (;;) {
    uint32_t code = 0;
    if (key_read(&code, 0, nullptr)) continue;
    if (code == KEY_F1) return true;
    if (code == KEY_F6 || code == KEY_EXIT) return false;
    if (code == KEY_QUIT) {
      if (quit) *quit = true;
      return false;
    }
  }
}
