/*
 * Tells the formula code which sheet it works on and what one cell holds, asking the store anew
 * for each cell state.
 */
#include "firmware/sheet/editstate/sheet_edit.h"
#include "firmware/sheet/formula/formula_internal.h"
#include "firmware/sheet/item/sheet_store.h"

const char* sheet_formula_sheet() { return g_sheet_edit.sheet_name; }

SheetCellState sheet_formula_cell(SheetCellRef cell) {
  SheetCellInfo info = {};
  // The cell is named inside the same record that receives the answer.
  sheet_put16(info.b + kInfoColumnAt, static_cast<uint16_t>(cell.column));
  sheet_put16(info.b + kInfoRowAt, static_cast<uint16_t>(cell.row));
  sheet_cell_info(sheet_formula_sheet(), 1, &info);
  const uint8_t flags = info.b[kInfoFlagsAt];
  return {sheet_get32(info.b + kInfoValueSizeAt) != 0, (flags & kSheetFlagFormula) != 0,
          (flags & kSheetFlagString) != 0, static_cast<uint8_t>(info.b[kInfoAttrAt] & kSheetAttrMask)};
}
