#pragma once
// What the result drawers share: a text row's pixel y, the value field
// from column 6 and the scroll marks in column 20.
#include <cstdint>

#include "firmware/number/value/calc_value.h"

constexpr int kResultCell = 18, kResultRowHeight = 24;
constexpr int kResultEqualsColumn = 5, kResultValueColumn = 6, kResultMarkColumn = 20;
constexpr int kResultClipColumn = 21;  // clipped at x 377
constexpr int kResultRowEnd = 378;

// Work-area y of text row 1..8.
inline int sgraph_row_y(int row) { return kResultRowHeight * (row - 1); }
// "=" in column 5 of the row, black on white.
void sgraph_result_equals(int row);
// The value's text from column 6, blanks to the end of the row.
void sgraph_result_value(int row, const CalcValue& value);
// A text in the calculator's character set from column 6 to the row end.
void sgraph_result_text(int row, const char* text);
// The up mark (row 2) or the down mark (row 7) in column 20, colour 5.
void sgraph_result_mark(int row, bool up);
