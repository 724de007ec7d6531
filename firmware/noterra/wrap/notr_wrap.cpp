// One walker splits a text into rows, by columns for text strips and by
// pixel widths for memos; the queries of both read its rows.
#include "firmware/noterra/wrap/notr_wrap.h"

#include "firmware/noterra/wrap/wrap_walker.h"
#include "firmware/screen/calcstring/calc_string.h"

namespace notr_wrap_detail {
int char_size(const uint8_t* t, int at) { return str_is_lead_byte(t[at]) ? 2 : 1; }
unsigned char_code(const uint8_t* t, int at) {
  return str_is_lead_byte(t[at]) ? static_cast<unsigned>(t[at] << 8 | t[at + 1]) : t[at];
}
}  // namespace notr_wrap_detail

namespace {
using namespace notr_wrap_detail;
const ColumnMeasure kColumns;
}  // namespace

int notr_is_break_char(unsigned code) {
  switch (code) {
    case 0x20:
    case 0x29:
    case 0x2C:
    case 0x2D:
    case 0x2F:
    case 0x3A:
    case 0x3E:
    case 0x5D:
    case 0x7D:
    case 0xE6A2:
      return 1;
    default:
      return 0;
  }
}

int notr_wrap_count_rows(const char* text) { return count_rows(kColumns, bytes(text)); }

int notr_wrap_is_dropped_blank(const char* text, int offset) { return is_dropped_blank(kColumns, bytes(text), offset); }

int notr_wrap_offset_to_pos(const char* text, int offset, int* column, int* row) {
  return offset_to_pos(kColumns, bytes(text), offset, column, row);
}

void notr_wrap_pos_to_offset(const char* text, int* offset, int column, int row) {
  *offset = 0;
  if (!text) return;
  const uint8_t* t = bytes(text);
  bool found = false;
  walk_rows(kColumns, t, [&](int index, const WrapRow& r) {
    if (index != row) return true;
    // The walk reads up to the 22nd character of a row that goes on.
    if (column > kNotrWrapColumns) return false;
    int at = r.start;
    for (int c = 0; c < column && t[at]; ++c) at += char_size(t, at);
    if (!t[at]) return false;  // past the row's end: the text's end
    if (r.how == ROW_AT_BREAK && at >= r.next) {
      // The character moves to the next row: the row's last character, the break.
      int last = r.start;
      for (int p = r.start; p < r.end; p += char_size(t, p)) last = p;
      *offset = last;
    } else {
      *offset = at;
    }
    found = true;
    return false;
  });
  if (!found) *offset = static_cast<int>(str_length(text));
}

int notr_wrap_row_span(const char* text, int row, int* start, int* end) {
  return row_span(kColumns, bytes(text), row, start, end);
}

int notr_wrap_row_spans(const char* text, int* starts, int* ends, int room) {
  if (!text) return 0;
  return walk_rows(kColumns, bytes(text), [&](int index, const WrapRow& r) {
    if (index < room) starts[index] = r.start, ends[index] = r.end;
    return true;
  });
}
