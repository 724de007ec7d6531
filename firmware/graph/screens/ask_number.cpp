// The list-number popup: "Store In List Memory", a number 1..26 typed on
// its fifth row; any other number is "Out of Domain" and asked again.
#include <cstdint>

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/dialogs/popup/popup.h"
#include "firmware/graph/screens/graph_screens.h"
#include "firmware/input/input.h"
#include "firmware/screen/messages/msg_draw.h"
#include "registry/error_codes.h"
#include "registry/message_ids.h"

namespace {
constexpr int kSize = 4;
constexpr int32_t kX1 = 27, kY1 = 9, kX2 = 357, kY2 = 129;
constexpr int32_t kRows[] = {MSG_STORE_IN, MSG_LIST_MEMORY, MSG_BLANK_24, MSG_LIST_PROMPT};
// Up to 17 digits after "List[1~26]:" on the popup's fourth row (work y
// 96), shown in the four cells left inside the frame.
constexpr InputDigitLine kInput = {96, 16, 19, 17, 0};
constexpr int kInputLength = 17;
constexpr int kFirst = 1, kLast = 26;

// The digits as a number; a value beyond kLast stays beyond it.
int to_number(const char* digits) {
  int n = 0;
  for (const char* p = digits; *p >= '0' && *p <= '9'; ++p) n = n > kLast ? n : n * 10 + (*p - '0');
  return n;
}
}  // namespace

int graph_ask_number_1_26() {
  for (;;) {
    if (!popup_save_area(kX1, kY1, kX2, kY2)) return 0;
    popup_draw_frame(kX1, kY1, kX2, kY2);
    for (int i = 0; i < 4; ++i) msg_print_popup(kSize, 1, i + 1, kRows[i]);
    char line[kInputLength + 1] = {};
    const int r = input_read_digits(kInput, line, 0);
    if (r < -2) {
      popup_close();
      continue;
    }
    if (r < 0) {
      popup_close();
      return 0;
    }
    const int n = to_number(line);
    if (n >= kFirst && n <= kLast) {
      popup_close();
      return n;
    }
    err_report(ERR_OUT_OF_DOMAIN);
    popup_close();
  }
}
