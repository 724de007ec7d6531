/*
 * Turns sample statistics into an estimate ± critical value × standard error and writes both
 * bounds back into the record that supplied the inputs. The confidence level is checked first,
 * then the typed statistics or the lists, and only then is z* or t* looked up. For means, where a
 * product or sum could pass the largest real, sizes are compared beforehand through quotients or
 * halved terms. An oversized margin is then clamped, except in the two-sample t form, which
 * returns ERR_MATH. An error return can leave some result fields already written.
 */
#include "firmware/statcalc/tests/intervals.h"

#include "firmware/statcalc/dist/dist_normal.h"
#include "firmware/statcalc/dist/t/dist_t.h"
#include "firmware/statcalc/tests/dist_checks.h"
#include "firmware/statcalc/tests/list_stats.h"
#include "firmware/statcalc/tests/test_fine.h"
#include "firmware/statcalc/tests/test_real.h"
#include "firmware/statcalc/tests/z_t_shared.h"
#include "registry/error_codes.h"

using namespace test_real;

namespace {

// z* with P(-z* < Z < z*) = level.
uint16_t z_star(const R& level, R* z) {
  NormParams block{};
  block.tail.set(kDistTailLeft);
  // The central level leaves (1 - level) / 2 in each tail, so the area to the left of z* is 0.5 +
  // level / 2: level 0.95 gives 0.975 and a z* of about 1.96.
  block.area = add(half(), mul(level, half()));
  block.sigma = one();
  R q = level;
  if (uint16_t code = dist_normal_critical(&block, &q)) return code;
  *z = block.x1_inv;
  return 0;
}

// t*: the upper end of the central interval of probability level.
uint16_t t_star(const R& level, const R& df, R* t) {
  TParams block{};
  // The area here is the central level itself, not the left-tail area that z_star has to form.
  block.area = level;
  block.df = df;
  if (uint16_t code = dist_t_critical(&block)) return code;
  *t = block.t_up;
  return 0;
}

const R& half_top() {
  static const R r = mul(half(), top());
  return r;
}

void clamp_both(R* lower, R* upper) {
  *lower = neg(top());
  *upper = top();
}

// x̄ ± E, each bound at ±9.99E99 when its half reaches 4.995E99.
void around_mean(const R& xbar, const R& e, R* lower, R* upper) {
  // Halves are compared because the full sum could overflow before any test. For x̄ = 9E99 and E =
  // 2E99 the halves add to 5.5E99, so Upper becomes 9.99E99, while their difference 3.5E99 lets
  // Lower be formed as 7E99.
  const R hx = mul(xbar, half()), he = mul(e, half());
  if (holds(abs(add(hx, he)), kRelAtLeast, half_top()))
    *upper = top();
  else
    store(upper, add(xbar, e));
  if (holds(abs(sub(hx, he)), kRelAtLeast, half_top()))
    *lower = neg(top());
  else
    store(lower, sub(xbar, e));
}

// One-sample list statistics into the record's fields.
template <class Rec>
uint16_t one_list(Rec* r, R* xbar, R* sx) {
  if (uint16_t code = test_list_stats(xbar, sx, &r->n, r->list.i32(), r->freq.i32())) return code;
  store(&r->sx_out, *sx);
  store(&r->xbar_out, *xbar);
  // test_list_stats wrote n straight into the record's input field, which the interval formulas
  // read afterwards; n_out is only the reported copy.
  r->n_out = r->n;
  return 0;
}

// Lower = d - e and Upper = d + e, an error value's code returned.
uint16_t plain_bounds(const R& d, const R& e, R* lower, R* upper) {
  const R lo = sub(d, e), up = add(d, e);
  // Lower is stored before Upper is tested, so an error in Upper returns with Lower already
  // replaced.
  if (uint16_t code = error_of(lo)) return code;
  store(lower, lo);
  if (uint16_t code = error_of(up)) return code;
  store(upper, up);
  return 0;
}

}  // namespace

uint16_t ci_one_sample_z(OneSampleZInterval* r, int data) {
  if (uint16_t code = dist_check_level(&r->level)) return code;
  if (uint16_t code = test_check_spread(r->sigma)) return code;
  R xbar = r->xbar, sx;
  if (data) {
    if (uint16_t code = one_list(r, &xbar, &sx)) return code;
  } else {
    if (uint16_t code = dist_check_positive_int(&r->n)) return code;
    // Typed data yields no sample deviation. A real one cannot be negative, so -1 marks the field
    // as not computed.
    r->sx_out = neg(one());
  }
  R z;
  if (uint16_t code = z_star(r->level, &z)) return code;
  // The product q × sigma is tested as top / sigma <= q before it is formed. Sigma must be at
  // least 1 for that test, since dividing top by less would itself overflow. With n = 1 and z* =
  // 1.96, sigma 9E99 gives 1.11 <= 1.96 and clamps; sigma 1E99 gives 9.99 and goes on.
  const R q = div(z, sqrt(r->n));
  if (holds(r->sigma, kRelAtLeast, one()) && holds(div(top(), r->sigma), kRelAtMost, q))
    return clamp_both(&r->lower, &r->upper), 0;
  around_mean(xbar, mul(q, r->sigma), &r->lower, &r->upper);
  return 0;
}

uint16_t ci_two_sample_z(TwoSampleZInterval* r, int data) {
  if (uint16_t code = dist_check_level(&r->level)) return code;
  if (uint16_t code = test_check_spread(r->sigma1)) return code;
  if (uint16_t code = test_check_spread(r->sigma2)) return code;
  R xbar1 = r->xbar1, xbar2 = r->xbar2, sx1, sx2;
  BcdExt fine1 = test_fine::of(xbar1), fine2 = test_fine::of(xbar2);
  if (data) {
    if (uint16_t code = test_two_list_stats(r, &xbar1, &xbar2, &sx1, &sx2, &fine1, &fine2)) return code;
  } else {
    if (uint16_t code = dist_check_positive_int(&r->n1)) return code;
    if (uint16_t code = dist_check_positive_int(&r->n2)) return code;
    r->sx1_out = r->sx2_out = neg(one());
  }
  R z;
  if (uint16_t code = z_star(r->level, &z)) return code;
  R big, w;
  // The standard error comes back as two factors, big and w, so that its size can be tested before
  // they are multiplied.
  test_hypot_parts(div(r->sigma1, sqrt(r->n1)), div(r->sigma2, sqrt(r->n2)), &big, &w);
  if (holds(div(top(), w), kRelAtMost, big)) return clamp_both(&r->lower, &r->upper), 0;
  const R se = mul(big, w);
  if (holds(se, kRelAtLeast, one()) && holds(div(top(), se), kRelAtMost, z)) return clamp_both(&r->lower, &r->upper), 0;
  const R e = mul(z, se);
  // Halving each mean first keeps this subtraction in range. A difference of the means that is too
  // large by itself is an error, not a clamped bound.
  const R h = sub(mul(xbar1, half()), mul(xbar2, half()));
  if (!holds(abs(h), kRelLess, half_top())) return ERR_MATH;
  const R d = test_mean_difference(xbar1, fine1, xbar2, fine2), he = mul(e, half());
  if (holds(add(h, he), kRelAtLeast, half_top()))
    r->upper = top();
  else
    store(&r->upper, add(d, e));
  // Since h is already below the limit and the margin is not negative, abs can reach the limit
  // only on the negative side.
  if (holds(abs(sub(h, he)), kRelAtLeast, half_top()))
    r->lower = neg(top());
  else
    store(&r->lower, sub(d, e));
  return 0;
}

uint16_t ci_one_prop_z(OnePropZInterval* r) {
  if (uint16_t code = dist_check_level(&r->level)) return code;
  if (uint16_t code = test_check_count(r->x, r->n)) return code;
  R z;
  if (uint16_t code = z_star(r->level, &z)) return code;
  const R phat = div(r->x, r->n);
  store(&r->phat, phat);
  // For x = 40 and n = 100, p̂ is 0.4 and the standard error 0.049, so at level 0.95 E is 0.096
  // and the bounds are 0.304 and 0.496. Bounds are not confined to 0..1.
  const R e = mul(z, div(mul(sqrt(phat), sqrt(sub(one(), phat))), sqrt(r->n)));
  store(&r->lower, sub(phat, e));
  store(&r->upper, add(phat, e));
  return 0;
}

uint16_t ci_two_prop_z(TwoPropZInterval* r) {
  if (uint16_t code = dist_check_level(&r->level)) return code;
  if (uint16_t code = dist_check_nonneg_int(&r->x1)) return code;
  if (uint16_t code = dist_check_positive_int(&r->n1)) return code;
  if (uint16_t code = dist_check_nonneg_int(&r->x2)) return code;
  if (uint16_t code = dist_check_positive_int(&r->n2)) return code;
  if (holds(r->n1, kRelLess, r->x1) || holds(r->n2, kRelLess, r->x2)) return ERR_OUT_OF_DOMAIN;
  R z;
  if (uint16_t code = z_star(r->level, &z)) return code;
  const R p1 = div(r->x1, r->n1), p2 = div(r->x2, r->n2);
  store(&r->phat1, p1);
  store(&r->phat2, p2);
  const R v1 = mul(p1, sub(one(), p1)), v2 = mul(p2, sub(one(), p2));
  // Both branches equal √(v1/n1 + v2/n2) with the larger n factored out. For n1 = 200, n2 = 100,
  // v1 = 0.25 and v2 = 0.24 the first gives √(0.73 / 200), about 0.0604.
  const R se = holds(r->n2, kRelAtMost, r->n1) ? div(sqrt(add(v1, div(mul(r->n1, v2), r->n2))), sqrt(r->n1))
                                               : div(sqrt(add(v2, div(mul(r->n2, v1), r->n1))), sqrt(r->n2));
  const R e = mul(z, se), d = sub(p1, p2);
  store(&r->lower, sub(d, e));
  store(&r->upper, add(d, e));
  return 0;
}

uint16_t ci_one_sample_t(OneSampleTInterval* r, int data) {
  if (uint16_t code = dist_check_level(&r->level)) return code;
  R xbar = r->xbar, sx = r->sx;
  if (data) {
    if (uint16_t code = one_list(r, &xbar, &sx)) return code;
  } else {
    if (uint16_t code = dist_check_nonneg(&sx)) return code;
    if (uint16_t code = dist_check_positive_int(&r->n)) return code;
  }
  R t;
  if (uint16_t code = t_star(r->level, sub(r->n, one()), &t)) return code;
  const R q = div(t, sqrt(r->n));
  if (holds(sx, kRelAtLeast, one()) && holds(div(top(), sx), kRelAtMost, q)) return clamp_both(&r->lower, &r->upper), 0;
  around_mean(xbar, mul(q, sx), &r->lower, &r->upper);
  return 0;
}

uint16_t ci_two_sample_t(TwoSampleTInterval* r, int data) {
  if (uint16_t code = dist_check_level(&r->level)) return code;
  R xbar1 = r->xbar1, xbar2 = r->xbar2, sx1 = r->sx1, sx2 = r->sx2;
  BcdExt fine1 = test_fine::of(xbar1), fine2 = test_fine::of(xbar2);
  if (data) {
    if (uint16_t code = test_two_list_stats(r, &xbar1, &xbar2, &sx1, &sx2, &fine1, &fine2)) return code;
  } else {
    if (uint16_t code = test_check_two_samples(sx1, r->n1, sx2, r->n2)) return code;
  }
  // Both n - 1 values are divisors or weights below, so each must be above zero. The test covers
  // typed and list data alike.
  if (!holds(r->n1, kRelGreater, one()) || !holds(r->n2, kRelGreater, one())) return ERR_NOT_ENOUGH_ELEMENTS;
  const R m1 = sub(r->n1, one()), m2 = sub(r->n2, one());
  R df, se, t, big, w;
  if (r->pooled.u32()) {
    df = sub(add(r->n1, r->n2), text("2"));
    store(&r->df, df);
    // The pooled deviation √((m1·sx1² + m2·sx2²) / df) is built from scaled deviations, without
    // squaring sx1 or sx2 here. Two samples of 5 with deviations 3 and 4 give parts 2.121 and
    // 2.828, hence sp = 3.536.
    test_hypot_parts(mul(sqrt(div(m1, df)), sx1), mul(sqrt(div(m2, df)), sx2), &big, &w);
    if (error_of(w) || holds(div(top(), w), kRelLess, big)) return ERR_MATH;
    const R sp = mul(big, w);
    if (dist_check_nonneg(&sp)) return ERR_MATH;
    store(&r->sp, sp);
    if (uint16_t code = t_star(r->level, df, &t)) return code;
    se = mul(sp, sqrt(add(div(one(), r->n1), div(one(), r->n2))));
  } else {
    const R a1 = div(sx1, sqrt(r->n1)), a2 = div(sx2, sqrt(r->n2));
    test_hypot_parts(a1, a2, &big, &w);
    if (error_of(w) || holds(div(top(), w), kRelLess, big)) return ERR_MATH;
    se = mul(big, w);
    // c is the first sample's share of the squared standard error, so df = 1 / (c²/m1 + (1 -
    // c)²/m2) needs only ratios. Equal shares with m1 = m2 = 4 give 1 / 0.125 = 8.
    const R c = mul(div(a1, se), div(a1, se)), c1 = sub(one(), c);
    const R dn = add(div(mul(c, c), m1), div(mul(c1, c1), m2));
    // A dn this small would make 1 / dn pass the largest real.
    if (holds(mul(dn, top()), kRelLess, one())) return ERR_MATH;
    df = div(one(), dn);
    store(&r->df, df);
    if (uint16_t code = t_star(r->level, df, &t)) return code;
  }
  if (holds(se, kRelGreater, one()) && holds(div(top(), se), kRelLess, t)) return ERR_MATH;
  return plain_bounds(test_mean_difference(xbar1, fine1, xbar2, fine2), mul(t, se), &r->lower, &r->upper);
}
