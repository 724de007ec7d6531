// Cell ranges as the Spreadsheet's condition items bring them: any bytes.
// The first 42 bytes become "@SC_CND" (the calculation's ranges), the next
// 24 three ranges for the Pie percentages, the rest fill cells of the
// current sheet (values, error values, strings and formulas without a
// value). The calculations, the range copies and the percentage store must
// end without a fault whatever the ranges say.
#include <cstring>
#include <vector>

#include "firmware/sheet/conditems/cond_items.h"
#include "firmware/sheet/item/sheet_store.h"
#include "firmware/sheet/ranges/sheet_ranges.h"
#include "firmware/statgraph/calc/sgraph_calc.h"
#include "firmware/storage/lists/lists.h"
#include "firmware/storage/vars/vars.h"

namespace {
constexpr size_t kCalcBytes = kSheetCalcCondSize, kPieBytes = 24;

void fill_cells(const uint8_t* data, size_t size) {
  for (size_t k = 0; k + 3 <= size && k < 3 * 64; k += 3) {
    const int column = data[k] % 4 + 1, row = data[k + 1] % 12 + 1;
    uint8_t value[12] = {0x10, static_cast<uint8_t>(data[k + 2] & 0x09)};
    switch (data[k + 2] >> 6) {
      case 0:
        sheet_store_cell("", column, row, value);
        break;
      case 1:
        val_set_error(value, static_cast<uint8_t>(data[k + 2] & 0x3F));
        sheet_store_cell("", column, row, value);
        break;
      case 2:
        sheet_store_cell_extra(nullptr, "", column, row, "\"AB", kSheetFlagString);
        break;
      default:
        sheet_store_cell_extra(nullptr, "", column, row, "\x01", kSheetFlagFormula);
        break;
    }
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < kCalcBytes + kPieBytes) return 0;
  var_reset_all();
  sheet_install_stat_services();
  char name[16] = "SHEET";
  sheet_create(name);
  sheet_set_current_name("SHEET");
  fill_cells(data + kCalcBytes + kPieBytes, size - kCalcBytes - kPieBytes);
  sheet_write_calc_cond(data);
  sgraph_calc_one_var_sheet();
  sgraph_calc_two_var_sheet();
  sgraph_calc_regression_sheet();
  const uint8_t* pie = data + kCalcBytes;
  const SheetRange target = sheet_range_from_bytes(pie), values = sheet_range_from_bytes(pie + 8),
                   labels = sheet_range_from_bytes(pie + 16);
  sheet_range_to_list(values, 1);
  var_list_copy(0, 1, 2, 0);
  sheet_store_pie_percentages(target, values, labels);
  sheet_list_to_range(0, 1, target.start, target.end, pie[0] & 1);
  sheet_range_has_empty(target);
  uint32_t bytes = 0, extra = 0;
  sheet_range_size(target, &bytes, &extra);
  return 0;
}
