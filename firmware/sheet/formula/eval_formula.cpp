// One formula level: mark the cell, evaluate its text, store the result
// (or the named cell's string) and mark it evaluated.
#include <cstring>

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/sheet/formula/formula_internal.h"
#include "firmware/sheet/formula/formula_services.h"
#include "firmware/sheet/formula/sheet_formula.h"
#include "firmware/sheet/item/sheet_store.h"
#include "registry/error_codes.h"

// Runs one cell's formula text through the installed evaluator and leaves the outcome in the cell
// itself. sheet_eval_formula asks sheet_stack_short whether another level fits, marks the cell,
// calls the evaluator and hands the result to store_value or store_string. Evaluation can come
// back here for other cells, so g_sheet_deep is shared by the whole chain: once too_deep is set,
// the final evaluated mark is skipped.
SheetDeepState g_sheet_deep = {};
int32_t (*g_sheet_stack_free)() = kern_stack_free;
SheetExprServices g_sheet_expr = {};

namespace {
// A failed store keeps the old contents and sets the error mark.
int store_failed(SheetCellRef cell) {
  const char* name = sheet_formula_sheet();
  sheet_set_error_mark(cell.column, name, cell.row);
  // The attribute is replaced, not added to, so the evaluating bit goes even though nothing was
  // stored.
  sheet_set_cell_attr(name, cell.column, cell.row, kSheetAttrEvaluated);
  return ERR_MEMORY;
}

// The formula named a string cell: this cell takes that cell's string.
int store_string(SheetCellRef cell, const char* text) {
  const char* name = sheet_formula_sheet();
  sheet_delete_cells(name, cell.column, cell.row, 1);
  // Stays empty when the text is no reference or the named cell has no string; the empty string is
  // then stored.
  char string[kSheetStringBuffer] = {};
  SheetCellRef named = {};
  if (sheet_parse_cell_ref(&text, &named))
    sheet_fetch_cell_extra(named.column, name, named.row, string, kSheetFlagString);
  if (sheet_store_cell_extra(nullptr, name, cell.column, cell.row, string, kSheetFlagString) != SHEET_OK)
    return store_failed(cell);
  return 0;
}

// Error values come through here too and are stored as the cell's value.
int store_value(SheetCellRef cell, const CalcValue* result) {
  const char* name = sheet_formula_sheet();
  sheet_delete_cell_extra(nullptr, name, cell.column, cell.row, kSheetFlagString);
  uint8_t value[kSheetValueSize];
  std::memcpy(value, result->b, sizeof value);
  if (sheet_store_cell(name, cell.column, cell.row, value) != SHEET_OK) return store_failed(cell);
  return 0;
}
}  // namespace

bool sheet_stack_short(SheetCellRef cell, CalcValue* out) {
  if (g_sheet_stack_free() >= kSheetStackGuard) return false;
  g_sheet_deep.too_deep = true;
  g_sheet_deep.deep_cell = cell;
  sheet_formula_error(out, ERR_MEMORY);
  return true;
}

int sheet_eval_formula(CalcValue* out, SheetCellRef cell, const char* text) {
  // Comes before the mark, so a level that lacks stack leaves its cell untouched.
  if (sheet_stack_short(cell, out)) return 0;
  const char* name = sheet_formula_sheet();
  if (!sheet_set_cell_attr(name, cell.column, cell.row, kSheetAttrEvaluating)) return ERR_MEMORY;
  std::memset(out->b, 0, sizeof out->b);
  if (!g_sheet_expr.eval_with_break) {
    sheet_formula_error(out, ERR_SYNTAX);
  } else if (!g_sheet_expr.eval_with_break(text, out)) {
    // An empty-cell error is stored as plain error 2, but in a deep chain it stays as the
    // evaluator left it.
    if (!g_sheet_deep.too_deep && val_is_error(out->b) && out->b[1] == ERR_SYNTAX_EMPTY_CELL)
      sheet_formula_error(out, ERR_SYNTAX);
  }
  if (!val_is_error(out->b) && val_is_complex(out->b)) sheet_formula_error(out, ERR_MUST_BE_REAL);
  const bool names_string = val_is_error(out->b) && out->b[1] == ERR_SYNTAX_NOT_NUMBER;
  if (const int code = names_string ? store_string(cell, text) : store_value(cell, out)) return code;
  // After a deep chain the stored result is not final, so the cell must not count as evaluated.
  if (!g_sheet_deep.too_deep && !sheet_set_cell_attr(name, cell.column, cell.row, kSheetAttrEvaluated))
    return ERR_MEMORY;
  return 0;
}

int (*g_sheet_report_error)(uint32_t code) = err_report;

int sheet_parse_cell_ref(const char** cursor, SheetCellRef* out) {
  // The caller's cursor and out change only on success; "$B$12" gives column 2, row 12.
  const char* p = *cursor;
  if (*p == '$') ++p;
  const bool letter = *p >= 'A' && *p <= 'Z';
  const int column = letter ? *p++ - 'A' + 1 : 0;
  if (letter && *p == '$') ++p;
  if (!letter || *p < '0' || *p > '9') {
    if (g_sheet_report_error) g_sheet_report_error(ERR_SYNTAX);
    return 0;
  }
  // The row as decimal text; a row past the sheet reads as one past it.
  int row = 0;
  // Growth stops past 999 but the digits are still consumed: "12345" stops at 1234 and is returned
  // as row 1000.
  for (; *p >= '0' && *p <= '9'; ++p) row = row > kSheetRows ? row : row * 10 + (*p - '0');
  out->column = static_cast<int16_t>(column);
  out->row = static_cast<int16_t>(row > kSheetRows ? kSheetRows + 1 : row);
  *cursor = p;
  return 1;
}
