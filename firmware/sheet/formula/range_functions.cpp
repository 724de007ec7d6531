// CellSum( ... CellMedian(: the cells of a range, column by column, become
// the work list, and the list function runs over it.
#include <algorithm>
#include <cstring>

#include "firmware/calc/calc_commands.h"
#include "firmware/calc/list_aggregates.h"
#include "firmware/number/typed/typed_matrix.h"
#include "firmware/sheet/formula/formula_internal.h"
#include "firmware/sheet/formula/formula_services.h"
#include "firmware/sheet/formula/sheet_formula.h"
#include "firmware/sheet/item/sheet_store.h"
#include "firmware/sheet/lists/ledit_find_list.h"
#include "firmware/storage/lists/lists.h"
#include "host/core/heap.h"
#include "registry/error_codes.h"

namespace {
// Computes one aggregate over a rectangle of cells. sheet_range_function evaluates each cell that
// is not empty and packs the values into a heap buffer; run_on_work_list then turns them into the
// work list, and apply picks the list function by its token byte. The buffer comes first because
// evaluating a cell may run another range function, which deletes and rebuilds the same work list.
// So the list may be made only after the last cell is evaluated.
enum : uint8_t { kSum = 0xE9, kProd, kMin, kMax, kMean, kMedian };

void apply(uint8_t function, const CalcValue* list, CalcValue* out) {
  switch (function) {
    case kSum:
      list_sum(list, out);
      return;
    case kProd:
      list_prod(list, out);
      return;
    case kMean:
      list_mean(list, out);
      return;
    case kMedian:
      list_median(list, out);
      return;
    case kMin:
    case kMax:
      if (g_sheet_expr.list_min_max) {
        // The return value is not needed: on failure the error is already in out.
        g_sheet_expr.list_min_max(list, out, function == kMin ? 1 : 0);
        return;
      }
      break;
    default:
      break;
  }
  // Reached by an unknown function byte, or by minimum and maximum while their service is not
  // installed.
  sheet_formula_error(out, ERR_SYNTAX);
}

// The counted values into the work list (made anew), then the function.
void run_on_work_list(uint8_t function, const uint8_t* values, uint32_t count, CalcValue* out) {
  var_list_delete(kSheetWorkListFile, kSheetWorkList);
  bool made = var_list_create(kSheetWorkListFile, kSheetWorkList, count) == 0;
  // The first failed store ends the loop. List elements count from 1, so value 0 becomes element
  // 1.
  for (uint32_t k = 0; made && k < count; ++k) {
    CalcValue element = {};
    std::memcpy(element.b, values + k * kSheetValueSize, kSheetValueSize);
    made = var_list_store_element(kSheetWorkListFile, kSheetWorkList, k + 1, &element) == 0;
  }
  CalcValue list = {};
  if (!made || !ledit_find_list(kSheetWorkListFile, kSheetWorkList, &list)) {
    sheet_formula_error(out, ERR_MEMORY);
  } else {
    std::memset(out->b, 0, sizeof out->b);
    apply(function, &list, out);
  }
  // Runs on failure as well, so a half-filled list does not stay behind.
  var_list_delete(kSheetWorkListFile, kSheetWorkList);
}
}  // namespace

void sheet_range_function(CalcValue* out, const CellRange* range, uint8_t function) {
  // This zero is the result when every cell of the range is empty.
  std::memset(out->b, 0, sizeof out->b);
  // The corners may come in any order: B5 and A1 give columns 1 to 2 and rows 1 to 5, 10 cells.
  const int c1 = std::min(range->first_column, range->second_column);
  const int c2 = std::max(range->first_column, range->second_column);
  const int r1 = std::min(range->first_row, range->second_row);
  const int r2 = std::max(range->first_row, range->second_row);
  const uint32_t cells = static_cast<uint32_t>(c2 - c1 + 1) * static_cast<uint32_t>(r2 - r1 + 1);
  // Empty cells count here too: A1 to A999 passes, A1 to B500 is 1,000 cells and fails.
  if (cells > kSheetRangeMaxCells) return sheet_formula_error(out, ERR_MEMORY);
  auto* values = static_cast<uint8_t*>(host_heap_alloc(cells * kSheetValueSize));
  if (!values) return sheet_formula_error(out, ERR_MEMORY);
  uint32_t count = 0;
  for (int column = c1; column <= c2; ++column) {
    for (int row = r1; row <= r2; ++row) {
      const SheetCellRef cell = {static_cast<int16_t>(column), static_cast<int16_t>(row)};
      // Skipped cells do not enter the count, so the mean of 2, an empty cell and 4 is 3.
      if (sheet_cell_empty(sheet_formula_cell(cell))) continue;
      CalcValue value = {};
      sheet_eval_cell(cell, &value);
      // Whatever the cell's own error code, the range reports 2.
      if (val_is_error(value.b)) {
        host_heap_free(values);
        return sheet_formula_error(out, ERR_SYNTAX);
      }
      std::memcpy(values + count++ * kSheetValueSize, value.b, kSheetValueSize);
    }
  }
  if (count > 0) run_on_work_list(function, values, count, out);
  host_heap_free(values);
}
