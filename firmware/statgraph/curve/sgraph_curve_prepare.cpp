// The parameters of the N-Dist and regression curves.
#include "firmware/statcalc/regress/reg_arith.h"
#include "firmware/statgraph/calc/sgraph_calc.h"
#include "firmware/statgraph/cond/sgraph_check.h"
#include "firmware/statgraph/curve/sgraph_curve.h"
#include "firmware/statgraph/data/sgraph_extremes.h"
#include "firmware/statgraph/data/sgraph_list_stats.h"
#include "firmware/statgraph/data/sgraph_regression.h"
#include "firmware/statgraph/plot/sgraph_plot_common.h"
#include "firmware/storage/lists/lists.h"
#include "firmware/storage/statresult/statresult.h"

namespace {
// Positions in the output of sgraph_calc_one_var, counted from 0: n, mean, sum, sum of squares,
// then the population deviation at 4.
constexpr int kMean = 1, kSigma = 4;

int error_code(const CalcValue& v) { return val_is_error(v.b) ? v.b[1] : 0; }
}  // namespace

// min and max are filled before the statistics run, so they can already be written when a later
// step returns a code.
int sgraph_prepare_ndist(int slot, const uint8_t* cond, BcdReal* min, BcdReal* max) {
  sgraph_delete_slot_lists(slot);
  const SgraphLists l = sgraph_lists_of(cond);
  if (l.freq) {
    CalcValue least;
    if (int c = sgraph_list_extreme(kExtremeMin, 0, l.freq, &least)) return c;
    // Testing the least frequency covers the whole list: 2, 0, -1 gives kSgDomain, while 2, 0, 1
    // passes.
    if (!val_is_error(least.b) && reg::holds(reg::real_of(least), reg::kRelLt, reg::integer(0))) return kSgDomain;
  }
  if (int c = sgraph_list_range(l.x, min, max)) return c;
  CalcValue v[kOneVarValues];
  if (int c = sgraph_calc_one_var(l.x, l.freq, v)) return c;
  // sgraph_calc_one_var returns 0 once its worker succeeds, without looking at the single values,
  // so the two that are stored are checked here.
  if (int c = error_code(v[kMean])) return c;
  if (int c = error_code(v[kSigma])) return c;
  const uint8_t list = sgraph_stat(slot, 0);
  // sgraph_plot_curve reads the elements back in this order, mean then deviation. The first
  // failing call skips the rest, and the incomplete list is deleted.
  if (var_list_create(kStatListFileStat, list, 2) || var_list_store_element(kStatListFileStat, list, 1, &v[kMean]) ||
      var_list_store_element(kStatListFileStat, list, 2, &v[kSigma])) {
    sgraph_delete_slot_lists(slot);
    return kSgNoMemory;
  }
  return 0;
}

int sgraph_prepare_regression(int slot, const uint8_t* cond) {
  const uint16_t type = sgraph_rec_word(cond, kCondType);
  const SgraphLists l = sgraph_lists_of(cond);
  // The check comes before the deletion, so lists that fail it leave the slot's earlier results in
  // place.
  if (int c = sgraph_check_reg_count(type, l.x, l.y, l.freq)) return c;
  sgraph_delete_slot_lists(slot);
  uint32_t count = 0, fits = 0;
  if (!sgraph_reg_result_counts(type, &count, &fits)) return 0;
  // Zeroed because sgraph_calc_regression writes only the first 12 bytes of each value.
  CalcValue values[kRegResultValues] = {};
  if (int c = sgraph_calc_regression(type, l.x, l.y, l.freq, values)) return c;
  const uint8_t list = sgraph_stat(slot, 0);
  if (var_stat_list_recreate(list, static_cast<uint8_t>(type), count)) return kSgNoMemory;
  for (uint32_t k = 0; k < count; ++k)
    if (var_list_store_element(kStatListFileStat, list, k + 1, &values[k])) return kSgNoMemory;
  return 0;
}
