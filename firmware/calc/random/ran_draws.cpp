// RanInt#(, RanBin#( and RanNorm#(: one value each from unseeded draws.
#include "firmware/calc/calc_num.h"
#include "firmware/calc/matrix/mat_work.h"
#include "firmware/calc/random/ran_normal.h"
#include "firmware/calc/random/random.h"
#include "firmware/number/value/calc_value.h"
#include "firmware/statcalc/tests/dist_checks.h"

namespace {

// The error value has room for one code byte, so a 16-bit code from the distribution checks is cut
// to its low byte here.
int fail(BcdReal* result, uint16_t code) {
  val_set_error(result->bytes, static_cast<uint8_t>(code));
  return 0;
}

}  // namespace

int ran_int(const BcdReal* a, const BcdReal* b, BcdReal* result) {
  if (num_is_error_value(a)) return *result = *a, 0;
  if (num_is_error_value(b)) return *result = *b, 0;
  if (!calc_is_int_real(a) || !calc_is_int_real(b)) return fail(result, 64);
  // fixed: RanInt#( takes bounds below 1E10, its argument range
  if (num_exponent(a) >= 10 || num_exponent(b) >= 10) return fail(result, 16);
  // The upper bound must be strictly greater: equal bounds end in error 76 rather than returning
  // that one value.
  if (!calc_holds(b, a, kRelGt)) return fail(result, 76);
  BcdReal d, width;
  if (!calc_op(b, a, kOpSub, &d)) return *result = d, 0;
  // Bounds that each pass can still lie too far apart: -9999999999 and 9999999999 both have
  // exponent 9, but their difference 19999999998 has exponent 10 and is refused.
  if (num_exponent(&d) >= 10) return fail(result, 16);  // fixed: and a width below 1E10
  const BcdReal one = calc_real_u32(1);
  // The 1 added makes b itself reachable, since u stays below 1. For bounds 1 and 6 the width is
  // 6, and u = 0.5 gives 3 + 1 = 4.
  calc_op(&d, &one, kOpAdd, &width);
  BcdReal u, t;
  if (!ran_draw(&u)) return *result = u, 0;
  if (!calc_op(&u, &width, kOpMul, &t) || !calc_op(&t, a, kOpAdd, &t)) return *result = t, 0;
  return calc_fn(kFnIntg, &t, result) ? 1 : 0;
}

int ran_bin(const BcdReal* n, const BcdReal* p, BcdReal* result) {
  if (num_is_error_value(n)) return *result = *n, 0;
  if (uint8_t code = calc_check_int(n, 1, 100000)) return fail(result, code);
  if (uint16_t code = dist_check_unit_interval(p)) return fail(result, code);
  const uint32_t draws = num_to_uint32(n);
  uint32_t count = 0;
  for (uint32_t i = 0; i < draws; ++i) {
    // Up to 100000 draws may run in one call, so the break is polled before each trial.
    if (mat_poll_break()) return fail(result, 1);
    BcdReal u;
    if (!ran_draw(&u)) return *result = u, 0;
    // The comparison is strict and u lies in [0, 1), so p = 0 counts no trial and p = 1 counts all
    // of them.
    count += calc_holds(p, &u, kRelGt) ? 1 : 0;
  }
  *result = calc_real_u32(count);
  return 1;
}

int ran_norm(const BcdReal* sigma, const BcdReal* mu, BcdReal* result) {
  if (num_is_error_value(mu)) return *result = *mu, 0;
  const BcdReal zero{};
  // An error in sigma is not passed on as it is but becomes error 16, like a sigma of zero or
  // below. This precedes the draw, so a refused argument leaves the generator state alone.
  if (num_is_error_value(sigma) || !calc_holds(sigma, &zero, kRelGt)) return fail(result, 16);
  BcdReal u;
  if (!ran_draw(&u)) return *result = u, 0;
  if (uint16_t code = ran_inverse_normal(&u, sigma, mu, result)) return fail(result, code);
  return 1;
}
