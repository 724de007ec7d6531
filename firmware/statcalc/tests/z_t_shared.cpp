/*
 * Input checks and range-aware arithmetic behind the Z and t tests. The checks return the first
 * code that applies, or 0; the arithmetic signals failure by an error value or by false, which the
 * caller must test before it uses the result.
 */
#include "firmware/statcalc/tests/z_t_shared.h"

#include "firmware/statcalc/tests/dist_checks.h"
#include "firmware/statcalc/tests/test_fine.h"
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

R test_mean_difference(const R& x1, const BcdExt& f1, const R& x2, const BcdExt& f2) {
  if (error_of(x1)) return x1;
  if (error_of(x2)) return x2;
  R r;
  if (test_fine::rounded(fine::sub(f1, f2), &r)) val_set_error(r.bytes, ERR_MATH);
  return r;
}

R test_standardise(const R& x1, const BcdExt& f1, const R& x2, const BcdExt& f2, const R& d) {
  const R difference = test_mean_difference(x1, f1, x2, f2);
  if (!error_of(difference)) return div(difference, d);
  // With x1 = 9E99, x2 = -9E99 and d = 10 the difference passes the range, yet 9E98 + 9E98 =
  // 1.8E99 fits. A d below 1 would only enlarge the result, so there the error stands.
  if (error_of(x1) || error_of(x2) || !holds(one(), kRelAtMost, d)) return difference;
  return sub(div(x1, d), div(x2, d));
}

bool test_hypot_parts(const R& a, const R& b, R* big, R* w) {
  const bool b_larger = holds(b, kRelGreater, a);
  *big = b_larger ? b : a;
  const R r = div(b_larger ? a : b, *big);
  *w = sqrt(add(one(), mul(r, r)));
  return !error_of(*w);
}

bool test_hypot(const R& a, const R& b, R* out) {
  R big, w;
  // For a = 3 and b = 4, M is 4, r = 0.75, w = 1.25 and the product 5. The limit is tested by a
  // division because M × w itself could overflow.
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
