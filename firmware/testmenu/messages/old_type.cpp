// Old Type: one message number in every language at once, one row each.
#include <cstdio>
#include <cstdlib>

#include "firmware/input/input.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/screen/draw_rect.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/screen/print/cursor_print.h"
#include "firmware/screen/print/text_cursor.h"
#include "firmware/testmenu/messages/message_tests.h"

namespace {
constexpr int kItalian = 6;
constexpr int kNumberRow = 7;
constexpr int kInputDigits = 8;
constexpr uint16_t kLastNumber = 32767;

struct LanguageRow {
  int y;
  int language;
};
// English, French, Spanish, Portuguese, German, Chinese; Italian last, and
// only where its table can be made current.
constexpr LanguageRow kRows[] = {{0, 0}, {24, 3}, {48, 1}, {72, 4}, {96, 2}, {120, 5}, {144, kItalian}};

void print_row(const LanguageRow& row, uint16_t n) {
  MsgLanguageInfo info{};
  if (row.language == kItalian && !msg_language_header(kItalian, &info)) return;
  const int32_t language = g_msg_language;
  const MsgTableHeader* header = g_msg_header;
  if (!msg_set_language(row.language)) return;
  disp_clear_rect(0, row.y, 383, row.y + 23);
  msg_print_xy(0, row.y, n, 0, 0, 0);
  g_msg_language = language;  // back to the language as it was, none included
  g_msg_header = header;
}

void draw(uint16_t n) {
  for (const LanguageRow& row : kRows) print_row(row, n);
  char line[16];
  std::snprintf(line, sizeof line, "LangNo>%u", n);
  disp_set_cursor(0, kNumberRow);
  disp_print_line(line);
}
}  // namespace

void test_old_type() {
  uint16_t n = test_langno_read();
  for (;;) {
    draw(n);
    test_langno_write(n);
    uint32_t code = 0;
    const uint32_t is_char = key_read_plain(&code);
    if (is_char && code >= '0' && code <= '9') {
      char digits[kInputDigits + 1] = {static_cast<char>(code), 0};
      if (input_read_line(kNumberRow + 1, digits, 0, kInputDigits, 1) != 0) return;
      n = static_cast<uint16_t>(std::strtoul(digits, nullptr, 10));  // its low 16 bits
    } else if (!is_char && code == KEY_UP) {
      if (n >= 1) --n;
    } else if (!is_char && code == KEY_DOWN) {
      if (n < kLastNumber) ++n;
    } else if (!is_char && (code == KEY_EXIT || code == KEY_QUIT)) {
      return;
    }
  }
}
