#pragma once
// The one word wrap of text strips: 21 columns of the large font, a row may
// end behind a break character, a blank that would open a full row's 22nd
// column is dropped. Drawing, cursor moves and strip heights all measure
// through these queries, so they always agree. Memos wrap by the same rule
// on pixel widths of the medium font (the notr_memo_wrap_ queries).
#include <cstdint>

constexpr int kNotrWrapColumns = 21;
// A memo row is full once its characters reach 377 pixels; the cursor
// behind 371 pixels stands at the start of the next row.
constexpr int kNotrMemoWrapWidth = 377;
constexpr int kNotrMemoCursorWrapX = 371;

// 1 for the ten characters a row may end behind (two-byte codes as lead * 256 + byte).
int notr_is_break_char(unsigned code);
// Screen rows of the text: 0 for null, 1 for "", one more when the last row
// holds exactly 21 characters (the cursor behind it needs a row).
int notr_wrap_count_rows(const char* text);
// 1 when the byte at `offset` is a blank the wrap drops at a row's end.
int notr_wrap_is_dropped_blank(const char* text, int offset);
// The cursor's column and row at `offset`; returns the row count.
int notr_wrap_offset_to_pos(const char* text, int offset, int* column, int* row);
// The offset of the character shown at column `column` of row `row`
// (the text's end past the last row or past a row's end).
void notr_wrap_pos_to_offset(const char* text, int* offset, int column, int row);
// The bytes [start, end) shown on row `row` (a dropped blank left out);
// 0 when the text has no such row.
int notr_wrap_row_span(const char* text, int row, int* start, int* end);
// The spans of the first `room` rows in one walk, as notr_wrap_row_span
// gives them one by one; returns the row count (notr_wrap_count_rows).
int notr_wrap_row_spans(const char* text, int* starts, int* ends, int room);

// Memos: a character is as wide as its display name in the medium font.
int notr_memo_char_width(unsigned code);
// Rows of a memo text: 0 for null, 1 for "", one more when the last row
// reaches 371 pixels (the cursor behind it needs a row).
int notr_memo_wrap_count_rows(const char* text);
// 1 when the byte at `offset` is a blank the memo wrap drops at a row's end.
int notr_memo_wrap_is_dropped_blank(const char* text, int offset);
// The cursor's x (pixels from the row's start) and row at `offset`;
// returns the row count.
int notr_memo_wrap_offset_to_pos(const char* text, int offset, int* x, int* row);
// The bytes [start, end) shown on memo row `row`; 0 when there is none.
int notr_memo_wrap_row_span(const char* text, int row, int* start, int* end);
