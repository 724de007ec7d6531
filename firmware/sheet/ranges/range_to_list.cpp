// A range of cells into a list of the current list file, for the
// statistics: formula cells give their stored results, plain cells their
// values; strings, failed formulas and empty cells end the copy.
#include <cstring>

#include "firmware/kernel/keys/break_arm.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/number/poll/num_poll.h"
#include "firmware/sheet/item/sheet_store.h"
#include "firmware/sheet/ranges/sheet_ranges.h"
#include "firmware/storage/lists/lists.h"
#include "host/core/heap.h"

namespace {
constexpr uint8_t kCurrentListFile = 0;
constexpr int kHasValue = 1;  // sheet_cell_attr operation 1

// The next element of a cell into `element`: 0 taken, -1 none (a formula
// not evaluated yet), or the code that ends the copy; `plain_error` gets the
// code of a plain cell's error value (0 for a number).
int take_cell(int column, int row, CalcValue* element, int* plain_error) {
  if (sheet_cell_error_mark(column, "", row, 3) == 1) return SHEET_RANGE_BAD_CELL;
  const int flags = sheet_cell_attr(column, "", row, kHasValue);
  const bool has_value = (flags & kHasValue) != 0;
  if (flags & kSheetFlagFormula) {
    if (!has_value) return -1;
  } else if (flags & kSheetFlagString) {
    return SHEET_RANGE_BAD_CELL;
  } else if (!has_value) {
    return SHEET_RANGE_NO_DATA;
  }
  *element = CalcValue{};
  if (!sheet_fetch_cell("", row, column, element->b)) return SHEET_RANGE_NO_DATA;
  const bool error = val_is_error(element->b);
  if (error && (flags & kSheetFlagFormula)) return SHEET_RANGE_BAD_CELL;
  // A plain error value still becomes an element; the copy answers its code
  // unless a number follows.
  *plain_error = error ? element->b[1] : 0;
  return 0;
}

int store_list(int list, const uint8_t* values, uint32_t count) {
  if (count == 0) return 0;
  const auto number = static_cast<uint8_t>(list);
  if (var_list_create(kCurrentListFile, number, count)) return SHEET_RANGE_MEMORY;
  for (uint32_t k = 0; k < count; ++k) {
    CalcValue element = {};
    std::memcpy(element.b, values + k * kSheetValueSize, kSheetValueSize);
    if (var_list_store_element(kCurrentListFile, number, k + 1, &element)) return SHEET_RANGE_MEMORY;
  }
  return 0;
}

int copy_cells(const SheetRange& range, int list) {
  if (!sheet_range_is_line(range) || !sheet_range_inside(range)) return SHEET_RANGE_SHAPE;
  SheetRange o;
  const int length = sheet_range_length(range, &o);
  auto* values = static_cast<uint8_t*>(host_heap_alloc(static_cast<uint32_t>(length) * kSheetValueSize));
  if (!values) return SHEET_RANGE_MEMORY;
  const bool down = o.start.column == o.end.column;
  uint32_t count = 0;
  int ended = 0, plain_error = 0;
  for (int k = 0; k < length && !ended; ++k) {
    break_arm();
    sbar_busy_show_once();
    if (num_poll_break()) {
      ended = SHEET_RANGE_BREAK;
      break;
    }
    const int column = down ? o.start.column : o.start.column + k;
    const int row = down ? o.start.row + k : o.start.row;
    CalcValue element;
    const int taken = take_cell(column, row, &element, &plain_error);
    if (taken > 0) ended = taken;
    if (taken == 0) std::memcpy(values + count++ * kSheetValueSize, element.b, kSheetValueSize);
  }
  // An error value of a plain cell that no number followed answers its
  // code; the list goes then anyway.
  int result = ended ? ended : plain_error;
  if (result == 0) result = store_list(list, values, count);
  host_heap_free(values);
  return result;
}
}  // namespace

int sheet_range_to_list(const SheetRange& range, int list) {
  if (list < 0 || list > 255) return SHEET_RANGE_MEMORY;
  const auto number = static_cast<uint8_t>(list);
  var_list_delete(kCurrentListFile, number);
  const int result = copy_cells(range, list);
  if (result) var_list_delete(kCurrentListFile, number);
  return result;
}
