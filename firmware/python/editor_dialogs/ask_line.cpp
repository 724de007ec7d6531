// Go To: a line number typed in a popup, digits only.
#include "firmware/dialogs/popup/popup.h"
#include "firmware/input/input.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/python/editor_dialogs/editor_dialogs.h"
#include "firmware/screen/messages/msg_draw.h"
#include "registry/message_ids.h"

namespace {
constexpr int kRow = 5;
constexpr int kDigits = 16;
// The digits follow "Line Number:" on the same row and scroll within the
// cells left of the popup's right border.
constexpr int kFirstColumn = 15, kLastColumn = 19;
constexpr int kNumberLimit = 1000000;  // far beyond any line count; keeps the number from overflowing
}  // namespace

int pyedit_leading_number(const char* text) {
  int n = 0;
  for (const char* p = text; *p >= '0' && *p <= '9'; ++p) {
    n = n * 10 + (*p - '0');
    if (n > kNumberLimit) n = kNumberLimit;
  }
  return n;
}

int pyedit_ask_line() {
  const uint8_t shift = setup_shift_state();
  if (shift != SHIFT_NONE) {
    setup_set_shift_state(SHIFT_NONE);
    sbar_mark_dirty();
  }
  popup_save_area(kPopupLeft, 33, kPopupRight, 129);
  popup_draw_frame(kPopupLeft, 33, kPopupRight, 129);
  msg_print_popup(3, 1, 1, MSG_GO_TO);
  msg_print_popup(3, 1, 2, MSG_PYEDIT_GOTO_BLANK);
  msg_print_popup(3, 1, 3, MSG_PYEDIT_LINE_NUMBER);
  static char digits[kDigits + 2];
  digits[0] = 0;
  int result = -1;
  // Accepted, or cancelled with EXIT or QUIT.
  const InputDigitLine line{24 * kRow - 24, kFirstColumn, kLastColumn, kDigits, 0};
  if (input_read_digits(line, digits, 0) == INPUT_ACCEPTED) result = pyedit_leading_number(digits);
  if (setup_shift_state() != shift) {
    setup_set_shift_state(shift);
    sbar_mark_dirty();
  }
  popup_close();
  return result;
}
