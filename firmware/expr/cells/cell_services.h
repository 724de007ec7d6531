#pragma once
// What the Spreadsheet's own operands ask of the Spreadsheet beyond a cell's
// value (sysvars/sheet_services.h): the range functions.
#include <cstdint>

#include "firmware/number/value/calc_value.h"

// The two corners of a range, as the formula wrote them.
struct CellRange {
  uint16_t first_column, first_row, second_column, second_row, zero;
};
// CellSum( ... CellMedian( by the token's second byte (0xE9-0xEE) over the
// range: the result, or an error value (4 for more than 999 cells).
void sheet_range_function(CalcValue* out, const CellRange* range, uint8_t function);
