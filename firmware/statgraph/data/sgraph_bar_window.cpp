/*
 * Works out the view window of a bar graph by scanning up to three data lists for their joint
 * least and greatest values. The value axis is stretched to take in 0 and gets a margin at its low
 * end only, while the category axis has fixed limits. The direction byte decides which of the two
 * is X. The outputs are written only after the lists have been read, so a failed read leaves them
 * untouched.
 */
#include "firmware/statgraph/data/sgraph_bar_window.h"

#include "firmware/statcalc/regress/reg_arith.h"
#include "firmware/statgraph/cond/sgraph_cond.h"
#include "firmware/statgraph/data/sgraph_extremes.h"

namespace {
struct BarConstants {
  BcdReal category_low, category_high;  // vertical bars' X axis
  BcdReal row_low, row_high;            // horizontal bars' Y axis
  BcdReal margin_vertical, margin_horizontal;
};
// Parsed once, on first use.
const BarConstants& constants() {
  static const BarConstants c = {reg::parse("1.475"), reg::parse("10.925"), reg::parse("0.44"),
                                 reg::parse("4.16"),  reg::parse("0.1"),    reg::parse("0.12")};
  return c;
}
}  // namespace

int sgraph_bar_auto_window(const uint8_t* extended, BcdReal* xmin, BcdReal* xmax, BcdReal* ymin, BcdReal* ymax) {
  const BcdReal zero = reg::integer(0);
  BcdReal lo = zero, hi = zero;
  bool first = true;
  for (int k = 0; k < 3; ++k) {
    const uint8_t list = static_cast<uint8_t>(sgraph_rec_word(extended, kCondExBarData1 + 2 * k));
    if (list == 0) continue;
    BcdReal min, max;
    if (int c = sgraph_list_range(list, &min, &max)) return c;
    if (first || reg::holds(lo, reg::kRelGt, min)) lo = min;
    if (first || reg::holds(max, reg::kRelGt, hi)) hi = max;
    first = false;
  }
  // Values from 20 to 50 give lo 0, hi 50 and range 50, so the axis starts at -5 for vertical bars
  // and -6 for horizontal ones, and ends at 50.
  if (reg::holds(lo, reg::kRelGt, zero)) lo = zero;
  if (reg::holds(zero, reg::kRelGt, hi)) hi = zero;
  const BcdReal range = reg::sub(hi, lo);
  const BarConstants& c = constants();
  if (extended[kCondExBarDirection] == 0) {
    *xmin = c.category_low, *xmax = c.category_high;
    *ymin = reg::sub(lo, reg::mul(c.margin_vertical, range)), *ymax = hi;
  } else {
    *ymin = c.row_low, *ymax = c.row_high;
    *xmin = reg::sub(lo, reg::mul(c.margin_horizontal, range)), *xmax = hi;
  }
  return 0;
}
