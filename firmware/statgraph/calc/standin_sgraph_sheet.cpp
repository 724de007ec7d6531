// STAND-IN: see standin_sgraph_sheet.h.
#include "firmware/statgraph/calc/standin_sgraph_sheet.h"

#include "firmware/statgraph/calc/sgraph_calc.h"
#include "firmware/storage/statresult/statresult.h"

namespace {
constexpr int kNoConditions = 4;

// The entries leave no results behind, as every failing entry does.
int no_conditions() {
  var_statv_delete();
  return kNoConditions;
}
}  // namespace

int sgraph_sheet_ranges_check() { return kNoConditions; }
int sgraph_sheet_calc_lists(const uint8_t*, uint8_t*, int) { return kNoConditions; }
int sgraph_calc_one_var_sheet() { return no_conditions(); }
int sgraph_calc_two_var_sheet() { return no_conditions(); }
int sgraph_calc_regression_sheet() { return no_conditions(); }
