#pragma once
// A spreadsheet cell position as sheet items and the statistics settings
// store it: column 1..26 (0 unset), row 1..999; unset when either word is 0.
#include <cstdint>

struct SheetCellRef {
  int16_t column;
  int16_t row;
};
