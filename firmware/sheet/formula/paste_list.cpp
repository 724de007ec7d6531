// The work list pasted into cells, down a column or along a row.
#include "firmware/kernel/setup_record.h"
#include "firmware/sheet/formula/sheet_formula.h"
#include "firmware/sheet/item/sheet_store.h"
#include "firmware/storage/lists/lists.h"

namespace {
// Element k of the work list into one cell: 0 or the failing code.
int paste_one(const char* name, uint32_t k, int column, int row) {
  CalcValue element = {};
  if (const int code = var_list_get(kSheetWorkListFile, kSheetWorkList, k, &element)) return code;
  uint8_t value[kSheetValueSize];
  std::memcpy(value, element.b, sizeof value);
  return sheet_store_cell(name, column, row, value);
}
}  // namespace

int sheet_paste_list(const char* name, int row, int column) {
  if (column < 1 || column > kSheetColumns || row < 1 || row > kSheetRows) return SHEET_BAD_POSITION;
  const uint32_t n = var_list_dim(kSheetWorkListFile, kSheetWorkList);
  int code = 0;
  if (g_setup_record[SETUP_CELL_MOVE] == 1) {
    for (int c = column; c < column + static_cast<int>(n) && c <= kSheetColumns; ++c) {
      sheet_delete_cells(name, c, row, 1);
      sheet_delete_texts(name, c, row, 1);
      sheet_delete_strings(name, c, row, 1);
    }
    for (uint32_t k = 1; k <= n && code == 0 && column + static_cast<int>(k) - 1 <= kSheetColumns; ++k)
      code = paste_one(name, k, column + static_cast<int>(k) - 1, row);
  } else {
    // A run that would pass row 999 deletes nothing first.
    if (row + static_cast<int>(n) - 1 <= kSheetRows) {
      sheet_delete_cells(name, column, row, static_cast<int>(n));
      sheet_delete_strings(name, column, row, static_cast<int>(n));
      sheet_delete_texts(name, column, row, static_cast<int>(n));
    }
    for (uint32_t k = 1; k <= n && code == 0 && row + static_cast<int>(k) - 1 <= kSheetRows; ++k)
      code = paste_one(name, k, column, row + static_cast<int>(k) - 1);
  }
  var_list_delete(kSheetWorkListFile, kSheetWorkList);
  return code;
}
