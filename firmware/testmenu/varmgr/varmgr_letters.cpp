// The letter variables A-Z, r, theta and Ans, two a page.
#include "firmware/format/result/fmt_result.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/print/cursor_print.h"
#include "firmware/screen/print/text_cursor.h"
#include "firmware/screen/video_memory.h"
#include "firmware/storage/letters/letters.h"
#include "firmware/testmenu/varmgr/varmgr.h"

namespace {
// Each value is read under the letter its name shows.
struct Letter {
  uint8_t token;
  char name[4];
};
constexpr int kLetters = 29;
// 29 letters make 15 pages, the last with one letter.
constexpr int kPages = (kLetters + 1) / 2;
constexpr char kReturn = 13;

Letter letter_at(int i) {
  if (i < 26) return {static_cast<uint8_t>('A' + i), {static_cast<char>('A' + i), 0}};
  if (i == 26) return {0xCD, {'\xCD', 0}};          // r
  // The shown name is a two-byte character and differs from the token that reads the value.
  if (i == 27) return {0xCE, {'\xE5', '\x47', 0}};  // theta
  return {0xC0, {'A', 'N', 'S', 0}};
}

void print_row(int row, const char* text) {
  disp_set_cursor(0, row);
  disp_print_line(text);
}

void draw_letter(int i, int first_row) {
  const Letter l = letter_at(i);
  CalcValue value{};
  var_get_letter(l.token, value.b);
  char text[kFmtTextSize] = {};
  fmt_value_default(&value, text);
  const char* cr = str_find_char(text, kReturn);
  // Turns the const result into a writable pointer into the same text, so that the return can
  // become a zero and split it into two rows.
  char* second = cr ? text + (cr - text) : nullptr;
  if (second) *second++ = 0;
  print_row(first_row, l.name);
  print_row(first_row + 1, text);
  if (second) print_row(first_row + 2, second);
}
}  // namespace

void test_letter_screen() {
  int page = 0;
  for (;;) {
    disp_clear_work_area(7);
    draw_letter(2 * page, 0);
    // The last page, 14, would ask for index 28 + 1 = 29, which letter_at would answer with Ans a
    // second time. A letter takes up to three rows, so the second starts at row 3.
    if (2 * page + 1 < kLetters) draw_letter(2 * page + 1, 3);
    uint32_t code = 0;
    if (key_read(&code, 0, nullptr)) continue;
    if (test_leave_key(code)) return;
    // Paging stops at both ends instead of going round.
    if (code == KEY_DOWN && page < kPages - 1) ++page;
    if (code == KEY_UP && page > 0) --page;
  }
}
