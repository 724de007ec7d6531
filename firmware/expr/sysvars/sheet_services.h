#pragma once
// What the letter operands ask of the Spreadsheet: the value of a cell of
// the open sheet.
#include <cstdint>

#include "firmware/number/value/calc_value.h"

struct SheetCell {
  uint16_t column;  // 1 for A
  uint16_t row;     // from 1
};
// The cell's value into out; an empty or invalid cell is an error value
// (32 for a cell holding a string; an empty cell reads as 0).
void sheet_cell_value(CalcValue* out, SheetCell cell, int flags);
