// The classes a histogram gets when none are set.
#include "firmware/number/stored/num_stored.h"
#include "firmware/statcalc/regress/reg_arith.h"
#include "firmware/statgraph/autowin/sgraph_autowin.h"
#include "firmware/statgraph/data/sgraph_extremes.h"
#include "firmware/statgraph/plot/sgraph_plot_common.h"

namespace {
constexpr uint16_t kFnIntg = 29;
constexpr int16_t kFourDigits = 5;  // the rounding keeps n - 1 digits
}  // namespace

// A failed search returns its own code at once; when the maximum fails, *start is already written
// and *width is not.
int sgraph_hist_default_range(BcdReal* start, BcdReal* width, const uint8_t* cond) {
  const SgraphLists l = sgraph_lists_of(cond);
  CalcValue v;
  if (int c = sgraph_list_extreme(kExtremeMin, 0, l.x, &v)) return c;
  *start = reg::fn(kFnIntg, reg::real_of(v));
  if (int c = sgraph_list_extreme(kExtremeMax, 0, l.x, &v)) return c;
  // A start of 10 and a maximum of 55 give 45 / 9 = 5.
  const BcdReal span = reg::div(reg::sub(reg::real_of(v), *start), reg::integer(9));
  num_round_digits(&span, kFourDigits, width);
  // A maximum equal to the start gives no span, and classes need a width above zero.
  if (reg::is_zero(*width)) *width = reg::integer(1);
  return 0;
}
