/*
 * Compares two standard deviations with an F test, taking them from the record or computing them
 * from lists. It stores F before p, so a failing probability leaves the new F behind.
 */
#include "firmware/statcalc/tests/ftest/f_test.h"

#include "firmware/statcalc/tests/dist_checks.h"
#include "firmware/statcalc/tests/list_stats.h"
#include "firmware/statcalc/tests/p_values.h"
#include "firmware/statcalc/tests/test_real.h"
#include "firmware/statcalc/tests/z_t_shared.h"
#include "registry/error_codes.h"

using namespace test_real;

namespace {

// The largest ratio whose square a stored real holds: √(9.99E99), nine digits.
const R& ratio_limit() {
  static const R r = text("9.99499875E49");
  return r;
}

}  // namespace

uint16_t test_two_sample_f(TwoSampleFRecord* r, int data) {
  R sx1 = r->sx1, sx2 = r->sx2;
  if (data) {
    R xbar1, xbar2;
    if (uint16_t code = test_two_list_stats(r, &xbar1, &xbar2, &sx1, &sx2)) return code;
  } else {
    if (uint16_t code = test_check_two_samples(sx1, r->n1, sx2, r->n2)) return code;
  }
  // Refuses an oversized ratio before dividing, and with it sx2 = 0. Testing sx2 below 1 first
  // keeps the product from overflowing.
  if (holds(one(), kRelGreater, sx2) && holds(mul(ratio_limit(), sx2), kRelAtMost, sx1)) return ERR_MATH;
  const R ratio = div(sx1, sx2);
  if (holds(ratio_limit(), kRelAtMost, ratio)) return ERR_MATH;
  // Squaring the ratio avoids squaring the deviations: 1E60 and 2E59 give 5, then 25.
  const R f = mul(ratio, ratio);
  store(&r->f, f);
  const R df1 = sub(r->n1, one()), df2 = sub(r->n2, one());
  R left, right, twice;
  if (uint16_t code = test_f_between(R{}, f, df1, df2, &left)) return code;
  // twice doubles the smaller tail: left = 0.98 gives right = 0.02 and twice = 0.04.
  if (holds(half(), kRelGreater, left)) {
    right = sub(one(), left);
    twice = mul(text("2"), left);
  } else {
    // the upper tail through the reciprocal, where it is not a difference
    // of two numbers near 1
    if (uint16_t code = test_f_between(R{}, div(one(), f), df2, df1, &right)) return code;
    left = sub(one(), right);
    twice = mul(text("2"), right);
  }
  const int32_t cond = r->cond.i32();
  const R p = cond == 0 ? (holds(one(), kRelLess, twice) ? one() : twice) : cond == 1 ? left : right;
  store(&r->p, p);
  return dist_check_unit_interval(&r->p) ? ERR_MATH : 0;
}
