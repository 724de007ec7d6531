#include "firmware/statcalc/tests/z_t_shared.h"

#include "firmware/statcalc/tests/dist_checks.h"
#include "firmware/statcalc/tests/test_real.h"
#include "registry/error_codes.h"

using namespace test_real;

uint16_t test_check_spread(const R& s) {
  if (uint16_t code = error_of(s)) return code;
  return holds(s, kRelGreater, R{}) ? 0 : ERR_OUT_OF_DOMAIN;
}

uint16_t test_check_count(const R& x, const R& n) {
  if (uint16_t code = dist_check_nonneg_int(&x)) return code;
  if (uint16_t code = dist_check_positive_int(&n)) return code;
  return holds(n, kRelLess, x) ? ERR_OUT_OF_DOMAIN : 0;
}

R test_standardise(const R& xbar, const R& mu0, const R& d) {
  if (holds(one(), kRelAtMost, d)) return sub(div(xbar, d), div(mu0, d));
  return div(sub(xbar, mu0), d);
}

R test_difference_over(const R& x1, const R& x2, const R& s) { return test_standardise(x1, x2, s); }

bool test_hypot_parts(const R& a, const R& b, R* big, R* w) {
  const bool b_larger = holds(b, kRelGreater, a);
  *big = b_larger ? b : a;
  const R r = div(b_larger ? a : b, *big);
  *w = sqrt(add(one(), mul(r, r)));
  return !error_of(*w);
}

bool test_hypot(const R& a, const R& b, R* out) {
  R big, w;
  if (!test_hypot_parts(a, b, &big, &w) || holds(div(top(), w), kRelLess, big)) return false;
  *out = mul(big, w);
  return true;
}

uint16_t test_check_two_samples(const R& sx1, const R& n1, const R& sx2, const R& n2) {
  if (uint16_t code = error_of(sx1)) return code;
  if (holds(sx1, kRelLess, R{})) return ERR_OUT_OF_DOMAIN;
  if (uint16_t code = dist_check_positive_int(&n1)) return code;
  if (uint16_t code = dist_check_nonneg(&sx2)) return code;
  return dist_check_positive_int(&n2);
}
