// The value of one cell at one level of an evaluation; sheet_cell_value,
// the entry of the expression language, is alone in its own file.
#include <cstring>

#include "firmware/kernel/setup_record.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/sheet/formula/formula_internal.h"
#include "firmware/sheet/formula/sheet_formula.h"
#include "firmware/sheet/item/sheet_store.h"
#include "host/core/heap.h"
#include "registry/error_codes.h"

namespace {
// The stored value, or error 4 when a formula cell has none yet.
void stored(CalcValue* out, SheetCellRef cell, const SheetCellState& s) {
  if (!s.value) return sheet_formula_error(out, ERR_MEMORY);
  sheet_fetch_cell(sheet_formula_sheet(), cell.row, cell.column, out->b);
}

// The formula is copied out of the store's shared buffers before it runs:
// into a block of the firmware heap, not the stack, so a level stays small.
// The block is zeroed with a byte to spare: a stored formula that ends in a
// lead byte has its terminator taken for the second byte, and the reader
// then stops on the spare 0.
void evaluate(CalcValue* out, SheetCellRef cell) {
  constexpr uint32_t kSize = kSheetTextBuffer + 2;
  char* text = static_cast<char*>(host_heap_alloc(kSize));
  if (!text) return sheet_formula_error(out, ERR_MEMORY);
  std::memset(text, 0, kSize);
  sheet_fetch_cell_extra(cell.column, sheet_formula_sheet(), cell.row, text, kSheetFlagFormula);
  // The first character only introduces the formula.
  const char* body = text[0] ? str_next_char(text) : text;
  sheet_eval_formula(out, cell, body);
  host_heap_free(text);
}
}  // namespace

int sheet_cell_value_level(CalcValue* out, SheetCellRef cell) {
  std::memset(out->b, 0, sizeof out->b);
  const SheetCellState s = sheet_formula_cell(cell);
  if (!s.formula) {
    if (s.string)
      sheet_formula_error(out, ERR_SYNTAX_NOT_NUMBER);
    else if (s.value)
      sheet_fetch_cell(sheet_formula_sheet(), cell.row, cell.column, out->b);
    else
      return 0;
  } else if (s.attr & kSheetAttrEvaluating) {
    sheet_formula_error(out, ERR_CIRCULAR);
  } else if (g_setup_record[SETUP_AUTO_CALC] == 1 || (s.attr & kSheetAttrEvaluated)) {
    if (s.string)
      sheet_formula_error(out, ERR_SYNTAX_NOT_NUMBER);
    else
      stored(out, cell, s);
  } else {
    evaluate(out, cell);
  }
  return val_is_error(out->b) ? 0 : 1;
}
