// The cell or range input line: digits, A-Z and ":" on the value column of
// a settings row, checked on EXE.
#include <cstring>

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/input/input.h"
#include "firmware/statapp/graphset/cell_range.h"

namespace {
constexpr int kLineRow = 4, kValueColumn = 14;

bool cell_char(uint32_t c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || c == ':'; }
}  // namespace

int stat_cell_range_input(CellRef* first, CellRef* last, int mode) {
  char text[kCellRangeMaxChars + 1] = {};
  const InputDigitLine line = {24 * kLineRow - 24, kValueColumn, kValueColumn + kCellRangeMaxChars, kCellRangeMaxChars,
                               0};
  for (;;) {
    const int r = input_read_chars(line, cell_char, text, static_cast<int>(std::strlen(text)));  // ascii: cell chars
    if (r != INPUT_ACCEPTED) return r;
    CellRef a{}, b{};
    if (stat_cell_range_parse(text, mode == 1, &a, &b)) {
      *first = a;
      *last = b;
      return 0;
    }
    err_report(kCellRangeInvalid);
  }
}
