// STAND-IN for the Spreadsheet's range functions until the Spreadsheet
// lands: every cell is empty and reads as 0. Delete this file then.
#include <cstring>

#include "firmware/expr/cells/cell_services.h"

namespace {
constexpr uint32_t kMaxCells = 999;
constexpr uint8_t kErrMemory = 4;

uint32_t span(uint16_t a, uint16_t b) { return (a > b ? a - b : b - a) + 1u; }
}  // namespace

void sheet_range_function(CalcValue* out, const CellRange* range, uint8_t) {
  std::memset(out->b, 0, sizeof out->b);
  if (span(range->first_column, range->second_column) * span(range->first_row, range->second_row) > kMaxCells)
    val_set_error(out->b, kErrMemory);
}
