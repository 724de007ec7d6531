#pragma once
// What the formula files share: the editor sheet's name and one cell's
// state as the evaluation reads it.
#include <cstdint>
#include <cstring>

#include "firmware/number/value/calc_value.h"
#include "firmware/sheet/item/sheet_item.h"

struct SheetCellState {
  bool value, formula, string;
  uint8_t attr;  // the attribute bits
};
// The sheet every formula works on.
const char* sheet_formula_sheet();
SheetCellState sheet_formula_cell(SheetCellRef cell);
inline bool sheet_cell_empty(const SheetCellState& s) { return !s.value && !s.formula && !s.string; }
// The whole 24-byte value becomes {0xF0, code}.
inline void sheet_formula_error(CalcValue* out, uint8_t code) {
  std::memset(out->b, 0, sizeof out->b);
  val_set_error(out->b, code);
}
