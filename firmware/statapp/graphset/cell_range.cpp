// Cell and range texts: letters and digits checked by hand, no locale.
#include "firmware/statapp/graphset/cell_range.h"

#include <cstring>

namespace {
// One cell from `p`; the end of it in `end`, or false.
bool parse_cell(const char* p, const char** end, CellRef* out) {
  if (*p < 'A' || *p > 'Z') return false;
  const uint16_t column = static_cast<uint16_t>(*p - 'A' + 1);
  ++p;
  uint32_t row = 0;
  int digits = 0;
  for (; *p >= '0' && *p <= '9'; ++p, ++digits) {
    if (digits == 0 && *p == '0') return false;  // no row 0 nor leading zeros
    row = row * 10 + static_cast<uint32_t>(*p - '0');
    if (row > 999) return false;
  }
  if (digits == 0) return false;
  *out = {column, static_cast<uint16_t>(row)};
  *end = p;
  return true;
}
}  // namespace

bool stat_cell_range_parse(const char* text, bool allow_one, CellRef* first, CellRef* last) {
  // The text is typed with letters, digits and ":" only.
  if (!text || std::strlen(text) > kCellRangeMaxChars) return false;  // ascii
  if (allow_one && std::strcmp(text, "1") == 0) {                     // ascii
    *first = {0, 0};
    *last = {0, 0};
    return true;
  }
  CellRef a{}, b{};
  const char* p = text;
  if (!parse_cell(p, &p, &a)) return false;
  if (*p == ':') {
    if (!parse_cell(p + 1, &p, &b)) return false;
  }
  if (*p != '\0') return false;
  *first = a;
  *last = b;
  return true;
}
