// The calculation lists of Picture Plot: the two-variable ranges of
// "@SC_CND" copied into lists 46-48, and the regression over them.
#include <cstring>

#include "firmware/statgraph/calc/sgraph_calc.h"
#include "firmware/statgraph/pictplot/items/pplot_item_io.h"
#include "firmware/statgraph/pictplot/items/pplot_items.h"

namespace {
constexpr uint16_t kSin = 17, kLogistic = 18;
}  // namespace

int pplot_calc_lists(const uint8_t* condition42, uint8_t* stat_condition) {
  // Cleared first, so every field not set below reaches the calculation as 0.
  std::memset(stat_condition, 0, kCalcCondSize);
  const uint16_t code = pplot_get16(condition42);
  pplot_put16(stat_condition + kCalcCode, code);
  // The first copy that fails ends the function with its code. Lists copied before it stay, so
  // stat_condition is usable only when 0 is returned.
  if (int c = pplot_copy_range_to_list(condition42 + kPplotTwoXAt, kPplotListX)) return c;
  if (int c = pplot_copy_range_to_list(condition42 + kPplotTwoYAt, kPplotListY)) return c;
  pplot_put16(stat_condition + kCalcTwoX, kPplotListX);
  pplot_put16(stat_condition + kCalcTwoY, kPplotListY);
  // An unset range has start column 0.
  const bool freq = pplot_get16(condition42 + kPplotTwoFreqAt) != 0 && code != kSin && code != kLogistic;
  // Codes 17 and 18 run without frequencies even when the range is set. The field is then 0 and
  // list kPplotListFreq is not touched.
  pplot_put16(stat_condition + kCalcTwoFreq, freq ? kPplotListFreq : 0);
  return freq ? pplot_copy_range_to_list(condition42 + kPplotTwoFreqAt, kPplotListFreq) : 0;
}

// Reads the condition, copies its ranges into the lists and runs the regression on them. The order
// matters, as the regression gets list numbers and not the ranges; any non-zero code ends the
// chain.
int pplot_regression_results() {
  uint8_t condition[kPplotCalcCondSize];
  if (int c = pplot_read_calc_cond(condition)) return c;
  uint8_t stat_condition[kCalcCondSize];
  if (int c = pplot_calc_lists(condition, stat_condition)) return c;
  return sgraph_regression_results(stat_condition);
}
