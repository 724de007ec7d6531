/*
 * Four Z tests that run the same course: check the inputs in the record, form z, store it, and
 * pass it on unrounded to the p-value routine with the record's condition. The mean tests first
 * choose between typed statistics and lists, while the proportion tests work from counts. A
 * failing step returns at once, so result fields stored before it keep their new values and the
 * later ones are not reached.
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

uint16_t test_one_sample_z(OneSampleZRecord* r, int data) {
  if (uint16_t code = test_check_spread(r->sigma)) return code;
  R xbar, sx;
  BcdExt fine_xbar;
  if (data) {
    if (uint16_t code = test_list_stats(&xbar, &sx, &r->n, r->list.i32(), r->freq.i32(), &fine_xbar)) return code;
    store(&r->sx_out, sx);
    r->n_out = r->n;
  } else {
    xbar = r->xbar, fine_xbar = test_fine::of(xbar);
    if (uint16_t code = dist_check_positive_int(&r->n)) return code;
  }
  store(&r->xbar_out, xbar);
  // For x̄ = 52, μ0 = 50, σ = 6 and n = 9 the divisor is 6 ÷ 3 = 2 and z = 1.
  const R z = test_standardise(xbar, fine_xbar, r->mu0, test_fine::of(r->mu0), div(r->sigma, sqrt(r->n)));
  if (uint16_t code = error_of(z)) return code;
  store(&r->z, z);
  return test_p_one_z(r->cond.i32(), z, &r->p);
}

uint16_t test_two_sample_z(int data, TwoSampleZRecord* r) {
  if (uint16_t code = test_check_spread(r->sigma1)) return code;
  if (uint16_t code = test_check_spread(r->sigma2)) return code;
  R xbar1, xbar2, sx1, sx2;
  BcdExt fine1, fine2;
  if (data) {
    if (uint16_t code = test_two_list_stats(r, &xbar1, &xbar2, &sx1, &sx2, &fine1, &fine2)) return code;
  } else {
    xbar1 = r->xbar1, xbar2 = r->xbar2;
    fine1 = test_fine::of(xbar1), fine2 = test_fine::of(xbar2);
    if (uint16_t code = dist_check_positive_int(&r->n1)) return code;
    if (uint16_t code = dist_check_positive_int(&r->n2)) return code;
  }
  store(&r->xbar1_out, xbar1);
  store(&r->xbar2_out, xbar2);
  R s;
  // σ1 = 6, n1 = 4 and σ2 = 12, n2 = 9 give the parts 3 and 4, so s = 5.
  if (!test_hypot(div(r->sigma1, sqrt(r->n1)), div(r->sigma2, sqrt(r->n2)), &s)) return ERR_MATH;
  const R z = test_standardise(xbar1, fine1, xbar2, fine2, s);
  if (uint16_t code = error_of(z)) return code;
  store(&r->z, z);
  return test_p_two_z(r->cond.i32(), z, &r->p);
}

uint16_t test_one_prop_z(OnePropZRecord* r) {
  const R& p0 = r->p0;
  if (uint16_t code = error_of(p0)) return code;
  // below 1 by its digits: 0.9999999999999 is a proportion, not 1
  if (!holds(p0, kRelGreater, R{}) || !holds_exact(p0, kRelLess, one())) return ERR_OUT_OF_DOMAIN;
  if (uint16_t code = test_check_count(r->x, r->n)) return code;
  const R phat = div(r->x, r->n);
  if (!holds(phat, kRelAtLeast, R{}) || !holds(phat, kRelAtMost, one())) return ERR_MATH;
  store(&r->phat, phat);
  // p̂ − p0 from p̂'s 23 digits: at large counts the two agree in their first
  // digits, and p̂ rounded to 15 would leave too few for z.
  const R a = mul(sqrt(r->n), test_mean_difference(phat, test_fine::quotient(r->x, r->n), p0, test_fine::of(p0)));
  // Asks whether |a| ÷ √p0 stays below 9.99E99 before that division is made; an error value in a
  // fails the relation and ends here too. With x = 60, n = 100 and p0 = 0.5, a = 10 × 0.1 = 1, c =
  // 1.4142, q = 0.7071 and z = 2.
  if (!holds(mul(sqrt(p0), top()), kRelGreater, abs(a))) return ERR_MATH;
  const R c = div(a, sqrt(p0));
  // 1 − p0 whole: the evaluator's subtraction makes 1 − 0.9999999999999 a zero
  const R q = sqrt(test_fine::difference(one(), p0));
  if (!holds(mul(q, top()), kRelGreater, abs(c))) return ERR_MATH;
  const R z = div(c, q);
  store(&r->z, z);
  return test_p_one_z(r->cond.i32(), z, &r->p);
}

uint16_t test_two_prop_z(TwoPropZRecord* r) {
  if (uint16_t code = test_check_count(r->x1, r->n1)) return code;
  if (uint16_t code = test_check_count(r->x2, r->n2)) return code;
  // The count checks come first so that no divisor here is 0. 40 of 100 and 30 of 100 pool to 70 ÷
  // 200 = 0.35.
  const R phat = div(add(r->x1, r->x2), add(r->n1, r->n2));
  const R phat1 = div(r->x1, r->n1), phat2 = div(r->x2, r->n2);
  auto proportion = [](R* field, const R& value) {
    store(field, value);
    return dist_check_unit_interval(field) != 0;
  };
  // Each value is checked as stored, after tidying, and the first one out of range stops the
  // chain, so the fields after it are not written.
  if (proportion(&r->phat, phat) || proportion(&r->phat1, phat1) || proportion(&r->phat2, phat2)) return ERR_MATH;
  // x1 = x2 = 0 makes p̂ and the spread 0; the 0 ÷ 0 that follows is an error value and leaves at
  // the error test below.
  const R spread = sqrt(mul(mul(phat, sub(one(), phat)), add(div(one(), r->n1), div(one(), r->n2))));
  // p̂1 − p̂2 from their 23 digits, as the 2-Sample Z test takes its means.
  const R z =
      test_standardise(phat1, test_fine::quotient(r->x1, r->n1), phat2, test_fine::quotient(r->x2, r->n2), spread);
  if (uint16_t code = error_of(z)) return code;
  store(&r->z, z);
  return test_p_two_z(r->cond.i32(), z, &r->p);
}
