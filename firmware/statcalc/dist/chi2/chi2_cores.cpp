// The chi-square distribution's density, cumulative probability and inverse.
#include <initializer_list>

#include "firmware/statcalc/dist/chi2/dist_chi2.h"
#include "firmware/statcalc/dist/dist_family_cores.h"
#include "firmware/statcalc/dist/dist_list_loops.h"
#include "firmware/statcalc/dist/dist_upper_search.h"
#include "firmware/statcalc/dist/dist_w_checks.h"
#include "firmware/statcalc/dist/special/fine_ops.h"
#include "firmware/statcalc/dist/special/gamma_fine.h"
#include "firmware/statcalc/dist/special/special_ops.h"
#include "registry/error_codes.h"

using namespace special;

namespace {
struct Consts {
  BcdWork zero{}, half = num("0.5"), one = num("1"), infinite = num("1E16"), max = num("9.99E99"),
                  ln2 = num("0.693147180559945");
};
const Consts& consts() {
  static const Consts k;
  return k;
}

// P(X < b) and P(X > b), each formed directly, for a bound already clipped
// to 0: P and Q of df/2 and b/2, both halves kept whole (an odd df or a
// bound with 15 digits, its last odd, needs a 16th digit, whose loss moved
// the answer by up to 1E-8 at df 1E15).
uint16_t masses(const BcdWork& df, const BcdWork& b, BcdWork* below, BcdWork* above) {
  const Consts& k = consts();
  // The ends are answered without the gamma function: a bound of 0 has everything above it, and a
  // bound of 1E16 or more has everything below it, whatever df is.
  if (is_zero(b)) return *below = k.zero, *above = k.one, 0;
  if (!less(b, k.infinite)) return *below = k.one, *above = k.zero, 0;
  // The halving is done on the wider type: 0.333333333333333 halves to 0.1666666666666665, which
  // has 16 digits.
  const BcdExt half = fine::of(k.half);
  BcdExt p, q;
  if (uint16_t code = gamma_inc_fine(fine::mul(fine::of(df), half), fine::mul(fine::of(b), half), &p, &q))
    return num_work_set_error(below, code);
  if (uint16_t code = fine::round(p, below)) return code;
  return fine::round(q, above);
}

// P(X > x) and P(X <= x) for the search, each from its own side.
uint16_t search_prob(const BcdWork* x, const void* df, BcdWork* upper, BcdWork* lower) {
  // At or below 0 the whole distribution lies above x, so masses never gets a negative bound from
  // the search.
  if (!greater(*x, consts().zero)) return *upper = consts().one, *lower = consts().zero, 0;
  // masses writes the lower mass first, so the two outputs are passed in the reverse of this
  // function's own order.
  if (uint16_t code = masses(*static_cast<const BcdWork*>(df), *x, lower, upper)) return code;
  return dist_w_tidy(upper) || dist_w_tidy(lower) ? ERR_MATH : 0;
}
}  // namespace

uint16_t dist_chi2_pd_core(uint16_t mode, ChiWork* w) {
  if (mode == 1) return dist_chipd_list(w);
  const Consts& k = consts();
  for (const BcdWork* in : {&w->x, &w->df})
    if (uint16_t code = dist_w_input(in)) return code;
  if (uint16_t code = dist_w_check_positive_int(&w->df)) return code;
  // An x of 0 or less is answered with 0 and never reaches the logarithmic weight.
  if (at_most(w->x, k.zero)) {
    w->density = k.zero;
  } else {
    // (x/2)^(h-1) e^(-x/2) / (2 Gamma(h)), on 23 digits
    const BcdWork h = mul(w->df, k.half);
    // The weight stands for y^a e^(-y) / Gamma(a + 1) with a = h - 1 and y = x/2; the factor one
    // half follows after exp. For df = 4 and x = 2, a and y are both 1, the weight is 0.3679 and
    // the density 0.1839.
    const BcdExt l = gamma_log_weight(fine::sub(fine::of(h), fine::of(1)), fine::of(mul(w->x, k.half)));
    if (uint16_t code = fine::round(fine::mul(fine::exp(l), fine::of(k.half)), &w->density)) return code;
  }
  if (dist_w_tidy(&w->density) || negative(w->density)) return ERR_MATH;
  return 0;
}

uint16_t dist_chi2_cd_core(uint16_t mode, ChiWork* w) {
  if (mode == 1) return dist_chicd_list(w);
  const Consts& k = consts();
  if (uint16_t code = dist_w_input(&w->df)) return code;
  if (uint16_t code = dist_w_check_positive_int(&w->df)) return code;
  // A df of 1E16 or more is refused here, before any bound is looked at.
  if (!less(w->df, k.infinite)) return ERR_MATH;
  if (uint16_t code = dist_w_check_bounds(&w->lower, &w->upper)) return code;
  // A copy is clipped to 0, so the block keeps the Lower it was given. p stays 0 when Upper is
  // negative or the clipped bounds are equal.
  BcdWork lower = w->lower, p = k.zero;
  if (negative(lower)) lower = k.zero;
  if (!negative(w->upper)) {
    // Two bounds at 1E16 or beyond are an error, even when they are equal; a single one just means
    // no upper limit.
    if (!less(lower, k.infinite) && !less(w->upper, k.infinite)) return ERR_MATH;
    if (!equal(lower, w->upper)) {
      // Both masses are needed at each bound because the side is chosen afterwards. With upper
      // tails 0.03 and 0.01 the answer is 0.02 from those two. With Lower 0 the tail above it is
      // 1, so the lower masses are subtracted instead.
      BcdWork below_up, above_up, below_low, above_low;
      if (uint16_t code = masses(w->df, w->upper, &below_up, &above_up)) return code;
      if (uint16_t code = masses(w->df, lower, &below_low, &above_low)) return code;
      // the difference of the smaller tails
      p = at_most(above_low, k.half) ? minus(above_low, above_up) : minus(below_up, below_low);
    }
  }
  // Stored before the last checks, so the block holds p even when they answer ERR_MATH.
  w->p = p;
  if (greater(p, k.one)) return ERR_MATH;
  return dist_w_tidy(&w->p) ? ERR_MATH : 0;
}

uint16_t dist_inv_chi2_core(uint16_t mode, ChiWork* w) {
  if (mode == 1) return dist_invchicd_list(w);
  for (const BcdWork* in : {&w->area, &w->df})
    if (uint16_t code = dist_w_input(in)) return code;
  // Both faults share one code. That df is also a whole number is checked in the search, which can
  // be called without this core.
  if (dist_w_check_prob(&w->area) || dist_w_check_positive(&w->df)) return ERR_OUT_OF_DOMAIN;
  return dist_inv_chi2_search(w->area, w->df, &w->x_inv);
}

uint16_t dist_inv_chi2_search(BcdWork area, BcdWork df, BcdWork* out) {
  if (uint16_t code = dist_w_check_positive_int(&df)) return code;
  uint16_t status = 0;
  const int special_area = dist_inv_upper_special(&area, &status, out);
  // Negative means an error held in status, 0 means out is already set, and a positive value means
  // the area still needs the bisection.
  if (special_area <= 0) return special_area < 0 ? status : 0;
  return dist_inv_upper_bisect(&area, search_prob, &df, out);
}

uint16_t dist_chi2_upper_prob(BcdWork lower, BcdWork upper, BcdWork df, BcdWork* out) {
  // Works on its own block, so the caller's values stay untouched. The block starts zeroed, so out
  // receives 0 when the core stops before storing p.
  ChiWork w{};
  w.lower = lower;
  w.upper = upper;
  w.df = df;
  const uint16_t code = dist_chi2_cd_core(0, &w);
  *out = w.p;
  return code;
}
