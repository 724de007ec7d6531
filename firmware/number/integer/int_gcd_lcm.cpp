// GCD( and LCM(: the operand limits around the polled gcd.
#include "firmware/number/exact/exact_arith.h"
#include "firmware/number/exact/exact_util.h"
#include "firmware/number/integer/num_integer.h"
#include "registry/error_codes.h"

namespace {

constexpr int16_t kLimitExponent = 10;  // operands and results below 10^10

bool below_limit(const BcdWork* x) { return num_exact_exponent(x) < kLimitExponent; }

}  // namespace

uint16_t num_gcd(BcdWork* a, const BcdWork* b) {
  // Error operands reach num_work_gcd, which passes them on.
  if (!exact_is_error(a) && !below_limit(a)) return num_work_set_error(a, ERR_OUT_OF_DOMAIN);
  if (!exact_is_error(a) && !exact_is_error(b) && !below_limit(b)) return num_work_set_error(a, ERR_OUT_OF_DOMAIN);
  return num_work_gcd(a, b, 1);
}

uint16_t num_lcm(BcdWork* a, const BcdWork* b) {
  if (!exact_is_error(a) && bcd_sign(a) == kNumCmpLess) return num_work_set_error(a, ERR_OUT_OF_DOMAIN);
  if (!exact_is_error(a) && !exact_is_error(b) && bcd_sign(b) == kNumCmpLess)
    return num_work_set_error(a, ERR_OUT_OF_DOMAIN);
  const BcdWork a0 = *a;
  uint16_t code = num_exact_mul(a, b);
  if (code == 0 && num_work_sign_plain(a) == kNumCmpEqual) return 0;
  BcdWork g = a0;
  if ((code = num_gcd(&g, b)) != 0) {
    *a = g;
    return code;
  }
  // a / g first, then times b: exact whenever the result is below 10^10,
  // where the product a * b would already be rounded to 15 digits.
  *a = a0;
  if ((code = num_exact_div(a, &g)) != 0 || (code = num_exact_mul(a, b)) != 0) return code;
  if (!below_limit(a)) return num_work_set_error(a, ERR_OUT_OF_RANGE);
  return 0;
}
