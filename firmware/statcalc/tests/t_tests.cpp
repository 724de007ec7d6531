/*
 * Computes the one-sample and two-sample t statistics and passes them to test_p_t for the p-value.
 * Means travel twice, as record values and as finer copies, and test_standardise takes both when
 * forming a difference over a spread. Statistics from lists replace the typed ones before any
 * arithmetic. The steps stop at the first error, so results stored earlier can remain in the
 * record beside a p that was not written.
 */
#include "firmware/statcalc/tests/dist_checks.h"
#include "firmware/statcalc/tests/list_stats.h"
#include "firmware/statcalc/tests/p_values.h"
#include "firmware/statcalc/tests/test_fine.h"
#include "firmware/statcalc/tests/test_real.h"
#include "firmware/statcalc/tests/z_t_shared.h"
#include "firmware/statcalc/tests/z_t_tests.h"
#include "registry/error_codes.h"

using namespace test_real;

uint16_t test_one_sample_t(OneSampleTRecord* r, int data) {
  R xbar = r->xbar, sx = r->sx;
  BcdExt fine_xbar = test_fine::of(xbar);
  if (data) {
    if (uint16_t code = test_list_stats(&xbar, &sx, &r->n, r->list.i32(), r->freq.i32(), &fine_xbar)) return code;
    store(&r->xbar_out, xbar);
    store(&r->sx_out, sx);
    r->n_out = r->n;
  }
  if (uint16_t code = test_check_spread(sx)) return code;
  if (uint16_t code = dist_check_positive_int(&r->n)) return code;
  // The divisor is the standard error: sx = 2 with n = 16 gives 0.5.
  const R t = test_standardise(xbar, fine_xbar, r->mu0, test_fine::of(r->mu0), div(sx, sqrt(r->n)));
  if (uint16_t code = error_of(t)) return code;
  store(&r->t, t);
  return test_p_t(r->cond.i32(), t, sub(r->n, one()), &r->p);
}

namespace {

// Both samples' means: as the record shows them and in 23 digits.
struct TwoMeans {
  R x1, x2;
  BcdExt f1, f2;
  R over(const R& d) const { return test_standardise(x1, f1, x2, f2, d); }
};

// The pooled standard deviation and the statistic: false for an overflow.
bool pooled(TwoSampleTRecord* r, const TwoMeans& m, const R& sx1, const R& sx2, const R& df, R* t) {
  R sp;
  // Weighting each deviation before the hypotenuse avoids forming sx squared here. With n1 = n2 =
  // 5, sx1 = 3 and sx2 = 4, df is 8 and sp is the root of 12.5, about 3.54.
  if (!test_hypot(mul(sqrt(div(sub(r->n1, one()), df)), sx1), mul(sqrt(div(sub(r->n2, one()), df)), sx2), &sp))
    return false;
  const R d = m.over(sp);
  if (error_of(d)) return false;
  const R w = sqrt(add(div(one(), r->n1), div(one(), r->n2)));
  if (holds(mul(w, top()), kRelLess, d)) return false;
  *t = div(d, w);
  store(&r->sp, sp);
  return !dist_check_nonneg(&r->sp);
}

// Welch's statistic and degrees of freedom: false for an overflow.
bool welch(const TwoSampleTRecord* r, const TwoMeans& m, const R& sx1, const R& sx2, R* t, R* df) {
  const R a = div(sx1, sqrt(r->n1)), b = div(sx2, sqrt(r->n2));
  R s;
  if (!test_hypot(a, b, &s)) return false;
  *t = m.over(s);
  if (error_of(*t)) return false;
  // c is the first sample's share of the squared standard error. Equal shares with n1 = n2 = 5
  // give c = 0.5, sum = 0.125 and df = 8.
  const R c = mul(div(a, s), div(a, s));
  const R c1 = sub(one(), c);
  const R sum = add(div(mul(c, c), sub(r->n1, one())), div(mul(c1, c1), sub(r->n2, one())));
  // Tests whether 1 / sum would exceed the largest value before dividing; a sum of 0 is caught
  // here too.
  if (holds(mul(sum, top()), kRelLess, one())) return false;
  *df = div(one(), sum);
  return true;
}

}  // namespace

uint16_t test_two_sample_t(TwoSampleTRecord* r, int data) {
  TwoMeans m{r->xbar1, r->xbar2, test_fine::of(r->xbar1), test_fine::of(r->xbar2)};
  R sx1 = r->sx1, sx2 = r->sx2;
  if (data) {
    if (uint16_t code = test_two_list_stats(r, &m.x1, &m.x2, &sx1, &sx2, &m.f1, &m.f2)) return code;
  } else {
    if (uint16_t code = test_check_two_samples(sx1, r->n1, sx2, r->n2)) return code;
  }
  // Both formulas use n - 1, and Welch's divides by it, so one observation is not enough.
  if (!holds(r->n1, kRelGreater, one()) || !holds(r->n2, kRelGreater, one())) return ERR_NOT_ENOUGH_ELEMENTS;
  R t, df;
  if (r->pooled.u32()) {
    df = sub(add(r->n1, r->n2), text("2"));
    if (!pooled(r, m, sx1, sx2, df, &t)) return ERR_MATH;
  } else if (!welch(r, m, sx1, sx2, &t, &df)) {
    return ERR_MATH;
  }
  // The p-value below uses the local t and df, not these stored copies.
  store(&r->t, t);
  store(&r->df, df);
  return test_p_t(r->cond.i32(), t, df, &r->p);
}
