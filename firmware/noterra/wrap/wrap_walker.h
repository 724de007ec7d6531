#pragma once
// The walker behind both wraps: a row takes characters while the measure
// says they fit; the first one that does not plays the part of the full
// row's extra character (a blank there is dropped, else the row ends behind
// its last break character, else it breaks hard). The column measure of
// text strips and the pixel measure of memos differ only in what fits.
#include <cstdint>

#include "firmware/noterra/wrap/notr_wrap.h"

namespace notr_wrap_detail {
enum RowEnd : uint8_t { ROW_LAST, ROW_DROPPED_BLANK, ROW_AT_BREAK, ROW_HARD };

struct WrapRow {
  int start;   // offset of the row's first character
  int end;     // offset behind its last character
  int next;    // where the next row starts
  int chars;   // characters on the row
  int width;   // their measure (columns or pixels)
  RowEnd how;  // how the row ended
};

int char_size(const uint8_t* t, int at);
unsigned char_code(const uint8_t* t, int at);
inline const uint8_t* bytes(const char* text) { return reinterpret_cast<const uint8_t*>(text); }

// 21 columns, one a character.
struct ColumnMeasure {
  int of(const uint8_t*, int) const { return 1; }
  bool fits(int width) const { return width <= kNotrWrapColumns; }
  // A last row this full leaves the cursor behind it a row of its own.
  bool needs_cursor_row(const WrapRow& row) const { return row.width == kNotrWrapColumns; }
  // The cursor this far along a row stands at the next row's start.
  bool cursor_wraps(int width) const { return width == kNotrWrapColumns; }
};

// 377 pixels of the medium font, a character its display name's width.
struct PixelMeasure {
  int of(const uint8_t* t, int at) const;
  bool fits(int width) const { return width < kNotrMemoWrapWidth; }
  bool needs_cursor_row(const WrapRow& row) const { return row.width >= kNotrMemoCursorWrapX; }
  bool cursor_wraps(int width) const { return width >= kNotrMemoCursorWrapX; }
};

// The row starting at `start`.
template <typename Measure>
WrapRow read_row(const Measure& m, const uint8_t* t, int start) {
  WrapRow row = {start, start, start, 0, 0, ROW_LAST};
  int at = start;
  int break_point = -1, break_chars = 0, break_width = 0;
  while (t[at]) {
    const int w = m.of(t, at);
    if (!m.fits(row.width + w)) break;
    const bool breaks = notr_is_break_char(char_code(t, at));
    at += char_size(t, at);
    ++row.chars;
    row.width += w;
    if (breaks) break_point = at, break_chars = row.chars, break_width = row.width;
  }
  row.end = row.next = at;
  if (!t[at]) return row;  // the text ends on this row
  if (t[at] == 0x20) {     // the character that does not fit is a blank: it goes
    row.how = ROW_DROPPED_BLANK;
    row.next = at + 1;
    return row;
  }
  if (break_point > 0) {
    row.how = ROW_AT_BREAK;
    row.end = row.next = break_point;
    row.chars = break_chars;
    row.width = break_width;
    return row;
  }
  row.how = ROW_HARD;
  if (at == start) {  // one character wider than a row still takes a row
    at += char_size(t, at);
    row.chars = 1;
    row.width = m.of(t, start);
    row.end = row.next = at;
    if (!t[at]) row.how = ROW_LAST;
  }
  return row;
}

// Walks the rows in order; `visit` returns false to stop. Returns the row
// count (an empty row behind a full last row included).
template <typename Measure, typename Visit>
int walk_rows(const Measure& m, const uint8_t* t, Visit visit) {
  int index = 0;
  for (int start = 0;; ++index) {
    const WrapRow row = read_row(m, t, start);
    if (!visit(index, row)) return index + 1;
    if (row.how == ROW_LAST) {
      if (m.needs_cursor_row(row)) {
        const WrapRow extra = {row.end, row.end, row.end, 0, 0, ROW_LAST};
        visit(index + 1, extra);
        return index + 2;
      }
      return index + 1;
    }
    start = row.next;
  }
}

// The queries both wraps answer alike.
// The cursor's place at `offset`: its measure along the row and the row;
// returns the row count.
template <typename Measure>
int offset_to_pos(const Measure& m, const uint8_t* t, int offset, int* along, int* row) {
  *along = 0;
  *row = 0;
  if (!t) return 0;
  return walk_rows(m, t, [&](int index, const WrapRow& r) {
    if (offset == r.start && index > 0) {  // behind a row's end, at the next row's start
      *along = 0;
      *row = index;
    } else if (offset > r.start && offset <= r.end) {
      int width = 0;
      for (int p = r.start; p < offset; p += char_size(t, p)) width += m.of(t, p);
      const bool to_next = m.cursor_wraps(width) || (offset == r.end && r.how == ROW_AT_BREAK);
      *along = to_next ? 0 : width;
      *row = to_next ? index + 1 : index;
    }
    return true;
  });
}

template <typename Measure>
int count_rows(const Measure& m, const uint8_t* t) {
  if (!t) return 0;
  return walk_rows(m, t, [](int, const WrapRow&) { return true; });
}

template <typename Measure>
int is_dropped_blank(const Measure& m, const uint8_t* t, int offset) {
  if (!t) return 0;
  int dropped = 0;
  walk_rows(m, t, [&](int, const WrapRow& row) {
    if (row.how == ROW_DROPPED_BLANK && row.end == offset) dropped = 1;
    return !dropped && row.start <= offset;
  });
  return dropped;
}

template <typename Measure>
int row_span(const Measure& m, const uint8_t* t, int row, int* start, int* end) {
  *start = *end = 0;
  if (!t || row < 0) return 0;
  int found = 0;
  walk_rows(m, t, [&](int index, const WrapRow& r) {
    if (index != row) return index < row;
    *start = r.start;
    *end = r.end;
    found = 1;
    return false;
  });
  return found;
}
}  // namespace notr_wrap_detail
