// One walker splits a text into rows; the five queries read its rows.
#include "firmware/noterra/wrap/notr_wrap.h"

#include "firmware/screen/calcstring/calc_string.h"

namespace {
enum RowEnd : uint8_t { ROW_LAST, ROW_DROPPED_BLANK, ROW_AT_BREAK, ROW_HARD };

struct WrapRow {
  int start;   // offset of the row's first character
  int end;     // offset behind its last character
  int next;    // where the next row starts
  int chars;   // characters on the row
  RowEnd how;  // how the row ended
};

const uint8_t* bytes(const char* text) { return reinterpret_cast<const uint8_t*>(text); }
int char_size(const uint8_t* t, int at) { return str_is_lead_byte(t[at]) ? 2 : 1; }
unsigned char_code(const uint8_t* t, int at) {
  return str_is_lead_byte(t[at]) ? static_cast<unsigned>(t[at] << 8 | t[at + 1]) : t[at];
}

// The row starting at `start`: reads up to 22 characters and decides its end.
WrapRow read_row(const uint8_t* t, int start) {
  WrapRow row = {start, start, start, 0, ROW_LAST};
  int at = start;
  int break_point = -1;
  while (t[at] && row.chars < kNotrWrapColumns) {
    const int size = char_size(t, at);
    const bool breaks = notr_is_break_char(char_code(t, at));
    at += size;
    ++row.chars;
    if (breaks) break_point = at;
  }
  row.end = row.next = at;
  if (!t[at]) return row;  // the text ends on this row
  if (t[at] == 0x20) {     // a blank in the 22nd column goes
    row.how = ROW_DROPPED_BLANK;
    row.next = at + 1;
    return row;
  }
  if (break_point > 0) {
    row.how = ROW_AT_BREAK;
    row.end = row.next = break_point;
    row.chars = 0;
    for (int p = start; p < break_point; p += char_size(t, p)) ++row.chars;
    return row;
  }
  row.how = ROW_HARD;
  return row;
}

// Walks the rows in order; `visit` returns false to stop. Returns the row
// count (an empty row behind a full last row included).
template <typename Visit>
int walk_rows(const uint8_t* t, Visit visit) {
  int index = 0;
  for (int start = 0;; ++index) {
    const WrapRow row = read_row(t, start);
    if (!visit(index, row)) return index + 1;
    if (row.how == ROW_LAST) {
      if (row.chars == kNotrWrapColumns) {
        const WrapRow extra = {row.end, row.end, row.end, 0, ROW_LAST};
        visit(index + 1, extra);
        return index + 2;
      }
      return index + 1;
    }
    start = row.next;
  }
}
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

int notr_wrap_count_rows(const char* text) {
  if (!text) return 0;
  return walk_rows(bytes(text), [](int, const WrapRow&) { return true; });
}

int notr_wrap_is_dropped_blank(const char* text, int offset) {
  if (!text) return 0;
  int dropped = 0;
  walk_rows(bytes(text), [&](int, const WrapRow& row) {
    if (row.how == ROW_DROPPED_BLANK && row.end == offset) dropped = 1;
    return !dropped && row.start <= offset;
  });
  return dropped;
}

int notr_wrap_offset_to_pos(const char* text, int offset, int* column, int* row) {
  *column = 0;
  *row = 0;
  if (!text) return 0;
  const uint8_t* t = bytes(text);
  return walk_rows(t, [&](int index, const WrapRow& r) {
    if (offset == r.start && index > 0) {  // behind a row's end, at the next row's start
      *column = 0;
      *row = index;
    } else if (offset > r.start && offset <= r.end) {
      int chars = 0;
      for (int p = r.start; p < offset; p += char_size(t, p)) ++chars;
      const bool to_next = chars == kNotrWrapColumns || (offset == r.end && r.how == ROW_AT_BREAK);
      *column = to_next ? 0 : chars;
      *row = to_next ? index + 1 : index;
    }
    return true;
  });
}

void notr_wrap_pos_to_offset(const char* text, int* offset, int column, int row) {
  *offset = 0;
  if (!text) return;
  const uint8_t* t = bytes(text);
  bool found = false;
  walk_rows(t, [&](int index, const WrapRow& r) {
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
  *start = *end = 0;
  if (!text || row < 0) return 0;
  int found = 0;
  walk_rows(bytes(text), [&](int index, const WrapRow& r) {
    if (index != row) return index < row;
    *start = r.start;
    *end = r.end;
    found = 1;
    return false;
  });
  return found;
}
