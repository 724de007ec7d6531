/*
 * Turns a standardised statistic into a p-value by asking a cumulative distribution entry for the
 * probability of one interval. The alternative picks the bounds, a two-tailed p doubles the tail
 * above the absolute value, and test_store_p settles the error code and the range. The helpers
 * that ask the entries write their probability whatever the code, so the code must be tested
 * before the number is used.
 */
#include "firmware/statcalc/tests/p_values.h"

#include "firmware/statcalc/dist/dist_entries.h"
#include "firmware/statcalc/dist/dist_params.h"
#include "firmware/statcalc/tests/dist_checks.h"
#include "firmware/statcalc/tests/test_real.h"
#include "registry/error_codes.h"

using namespace test_real;

namespace {

enum Cond { kNotEqual = 0, kLess = 1 };

// The standard normal's probability between lower and upper.
uint16_t normal_between(const R& lower, const R& upper, R* p) {
  NormParams block{};
  block.setup19.set(uint32_t{1});
  block.lower = lower;
  block.upper = upper;
  block.sigma = one();
  const uint16_t code = dist_normcd(0, &block);
  *p = block.p;
  return code;
}

// Built from text on the first call and shared by reference afterwards; test_p_two_z negates it
// for the right bound.
const R& far_left() {
  static const R r = neg(text("1E11"));
  return r;
}

}  // namespace

uint16_t test_t_between(const R& lower, const R& upper, const R& df, R* p) {
  TParams block{};
  block.setup19.set(uint32_t{1});
  block.lower = lower;
  block.upper = upper;
  block.df = df;
  const uint16_t code = dist_tcd(0, &block);
  *p = block.p;
  return code;
}

uint16_t test_f_between(const R& lower, const R& upper, const R& df1, const R& df2, R* p) {
  FParams block{};
  block.setup19.set(uint32_t{1});
  block.lower = lower;
  block.upper = upper;
  block.n_df = df1;
  block.d_df = df2;
  const uint16_t code = dist_fcd(0, &block);
  *p = block.p;
  return code;
}

// An incoming code leaves *p untouched. The check reads *p, so the store has to come first, and
// after a range failure *p holds the rejected value.
uint16_t test_store_p(uint16_t code, const R& value, R* p) {
  if (code) return code;
  store(p, value);
  return dist_check_unit_interval(p) ? ERR_MATH : 0;
}

uint16_t test_p_one_z(int32_t cond, const R& z, R* p) {
  R q;
  uint16_t code;
  if (cond == kNotEqual) {
    code = normal_between(abs(z), top(), &q);
    // z = -1.96 asks for the tail above 1.96, about 0.025, and doubles it to about 0.05.
    q = mul(text("2"), q);
  } else if (cond == kLess) {
    code = normal_between(neg(top()), z, &q);
  } else {
    code = normal_between(z, top(), &q);
  }
  return test_store_p(code, q, p);
}

uint16_t test_p_two_z(int32_t cond, const R& z, R* p) {
  R q;
  uint16_t code;
  // the tails themselves: 1 - P(...) lost every p below 1E-15
  const R far_right = neg(far_left());
  if (cond == kNotEqual) {
    // Past 1E11 the lower bound is pulled back to the upper one, so |z| = 1E12 asks for an
    // interval of no width instead of one with reversed bounds.
    code = normal_between(holds(far_right, kRelLess, abs(z)) ? far_right : abs(z), far_right, &q);
    q = mul(text("2"), q);
  } else if (cond == kLess) {
    code = normal_between(far_left(), z, &q);
  } else {
    code = normal_between(holds(far_right, kRelLess, z) ? far_right : z, far_right, &q);
  }
  return test_store_p(code, q, p);
}

uint16_t test_p_t(int32_t cond, const R& t, const R& df, R* p) {
  R q;
  uint16_t code;
  if (cond == kNotEqual) {  // twice the upper tail, formed directly
    code = test_t_between(abs(t), top(), df, &q);
    q = mul(text("2"), q);
  } else if (cond == kLess) {
    code = test_t_between(neg(top()), t, df, &q);
  } else {
    code = test_t_between(t, top(), df, &q);
  }
  return test_store_p(code, q, p);
}
