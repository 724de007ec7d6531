// Applying the screen's conditions to every cell of its target: shifted
// expressions, comparison texts and cached results, one record a cell.
#include <cstring>

#include "firmware/kernel/kern_screen_services.h"
#include "firmware/number/poll/num_poll.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/sheet/condition/sheet_condition.h"
#include "firmware/sheet/editstate/sheet_edit.h"
#include "firmware/sheet/item/sheet_base.h"
#include "firmware/sheet/item/sheet_store.h"
#include "firmware/sheet/names/cell_names.h"
#include "firmware/sheetapp/cformat/format_screen.h"
#include "registry/error_codes.h"

namespace {
// Turns the edited conditions into one record per target cell, giving each cell its own shifted
// expression or its own comparison text and result. sheet_format_apply walks the target and
// for_cell fills the three conditions of one cell, using is_zero to read a tested value as
// failing. When no condition is in use, the walk deletes records instead. The first nonzero code
// ends the walk at once.
bool is_zero(const CalcValue* v) {
  return !val_is_error(v->b) && num_sign(reinterpret_cast<const BcdReal*>(v->b)) == kNum3Equal;
}

// The conditions as stored for one cell; 0, 1 after a break, or 4 when an
// expression could not be rewritten (the error shown).
int for_cell(const FormatCondition* in, const bool* used, FormatCondition* out, SheetCellRef first, SheetCellRef cell,
             bool single) {
  char name[8];
  sheet_cell_name(cell.column, cell.row, name);
  for (int i = 0; i < 3; ++i) {
    // The output array is reused from cell to cell, so all three slots are overwritten, and an
    // unused one ends with a failing result and an empty expression.
    out[i] = in[i];
    FormatCondition& c = out[i];
    c.result = kCondFailsResult;
    c.expression[0] = 0;
    if (!used[i]) continue;
    if (c.type == kCondTypeExpression) {
      // A single cell is its own origin, so its expression needs no shift.
      if (single) {
        std::memcpy(c.expression, in[i].expression, sizeof c.expression);
        continue;
      }
      char shifted[kSheetTextMax + 1];
      const SheetCellRef whole_first = {1, 1}, whole_last = {kSheetColumns, kSheetRows};
      // References move by the cell's distance from the target's first cell: with first B2 and
      // cell D5 that is 2 columns and 3 rows.
      if (!sheet_shift_references(shifted, in[i].expression, whole_first, whole_last, kSheetShiftRange,
                                  cell.column - first.column, cell.row - first.row, cell.column, cell.row)) {
        kglue_error_box(ERR_MEMORY);
        return static_cast<int>(ERR_MEMORY);
      }
      // This copies the whole of shifted, so expression must hold at least kSheetTextMax + 1
      // bytes.
      std::memcpy(c.expression, shifted, sizeof shifted);
      continue;
    }
    char text[kConditionTextSize];
    sheet_condition_text(c.relation, name, c.v1, c.v2, text);
    // A comparison text that passes the field is cut at a character.
    const int keep = sheet_text_fit(text, sizeof c.expression - 1);
    std::memcpy(c.expression, text, static_cast<size_t>(keep));
    c.expression[keep] = 0;
    CalcValue v = {};
    // When the test does not hold, the failing result set above stays, with the text already
    // stored.
    if (sheet_condition_test(c.relation, c.v1, c.v2, name, cell, &v) != kCondHolds) continue;
    // A break during the test arrives as an error value; it has to end the whole apply, not count
    // as this cell's result.
    if (val_is_error(v.b) && v.b[1] == ERR_BREAK) {
      kglue_error_box(ERR_BREAK);
      return static_cast<int>(ERR_BREAK);
    }
    c.result = is_zero(&v) ? kCondFailsResult : kCondHoldsResult;
  }
  return 0;
}
}  // namespace

int sheet_format_apply(const SheetCursor* cursor, FormatCondition* conditions) {
  bool used[3], any = false;
  // The |= evaluates all three conditions, where || would stop at the first in use and leave later
  // entries of used unset for for_cell.
  for (int i = 0; i < 3; ++i) any |= used[i] = sheet_format_condition_in_use(conditions[i]);
  SheetCellRef first, last;
  sheet_cursor_target(cursor, &first, &last);
  // Range flag 1, or a column or row of 0, means a target wider than one cell.
  const bool single = cursor->range_flag != 1 && cursor->column != 0 && cursor->row != 0;
  sheet_busy_start();
  SheetBase container = sheet_base_container(g_sheet_edit.conditions, &g_sheet_edit.conditions_size);
  static FormatCondition cell_conditions[3];
  for (int column = first.column; column <= last.column; ++column)
    for (int row = first.row; row <= last.row; ++row) {
      // Polled before a cell is begun, so a break here falls between two records.
      if (num_poll_break()) {
        kglue_error_box(ERR_BREAK);
        return static_cast<int>(ERR_BREAK);
      }
      const SheetCellRef cell = {static_cast<int16_t>(column), static_cast<int16_t>(row)};
      if (!any) {
        // Nothing in use: the cell keeps no record.
        sheet_delete_cell_extra(&container, nullptr, column, row, kSheetFlagCondition);
        continue;
      }
      // A cell's record is stored only after all three of its conditions were built.
      if (const int code = for_cell(conditions, used, cell_conditions, first, cell, single)) return code;
      if (const int code = sheet_store_cell_conditions(column, row, cell_conditions)) return code;
    }
  return 0;
}
