// The text box and the picture-memory number prompt.
#include <cstdlib>

#include "firmware/screen/errbox/errbox.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/msgbox/digit_field.h"
#include "firmware/screen/msgbox/msg_line.h"
#include "firmware/screen/msgbox/msgbox.h"
#include "firmware/screen/popup/popup_session.h"
#include "firmware/screen/print/cursor_print.h"
#include "firmware/screen/print/text_cursor.h"
#include "firmware/screen/print/text_print.h"
#include "host/core/display_words.h"

void popup_text_box(int size, const char* text) {
  // Checked before size is used as an index into kPopupSizes.
  if (size < 1 || size > 5) return;
  PopupSession s;
  popup_session_begin_size(&s, POPUP_SAVE_BOTH, size);
  // Column 1 of the popup is cursor column 3 (x 36).
  disp_locate(3, kPopupSizes[size].text_top_row);
  disp_print_str(text, 0);
  popup_wait_keys(kClosingKeys);
  popup_session_end(&s);
}

namespace {
constexpr int32_t kPromptLines[4] = {5, 19, 20, 1116};
constexpr int kFieldColumn = 17, kFieldRow = 5;  // 1-based cursor cell
constexpr uint32_t kOutOfDomain = 16;

void draw_field(const DigitField& f) {
  // Cells are 18 by 24 pixels, so column 17, row 5 gives x = 16 * 18 = 288 and y = 4 * 24 = 96.
  int x = (kFieldColumn - 1) * 18, y = (kFieldRow - 1) * 24;
  disp_print_xy(x, y, f.text, 0, x + 18 * 2, 0x0000, 0xFFFF, 1);
  // The cursor goes behind the last digit, in 0-based cells: column 16 when empty, 17 after one
  // digit.
  disp_set_cursor(kFieldColumn - 1 + f.length, kFieldRow - 1);
  disp_set_cursor_kind(0);
}
}  // namespace

int popup_picture_number() {
  // Each pass opens a new popup with an empty field, so a rejected number is typed again from the
  // start.
  for (;;) {
    PopupSession s;
    popup_session_begin_size(&s, POPUP_KEEP_CURSOR, 4);
    for (int i = 0; i < 4; ++i) msg_print_popup(4, 1, i + 1, kPromptLines[i]);
    DigitField f;
    // A first digit of 0 is not the character '0', so the field starts empty.
    digit_field_start(&f, 2, 0);
    DigitFieldResult r = DIGITS_GOING_ON;
    while (r == DIGITS_GOING_ON) {
      draw_field(f);
      uint32_t code = 0;
      uint32_t is_char = key_read(&code, 0, nullptr);
      r = digit_field_key(&f, is_char, code);
    }
    disp_cursor_off();
    // Ends the session before the number is judged, so an error is reported after the popup has
    // closed.
    popup_session_end(&s);
    if (r == DIGITS_LEAVE) return 0;
    // EXE on an empty field gives 0, which is rejected like 21 or more. A return of 0 therefore
    // means the user left.
    int n = std::atoi(f.text);
    if (n >= 1 && n <= 20) return n;
    err_report(kOutOfDomain);
  }
}
