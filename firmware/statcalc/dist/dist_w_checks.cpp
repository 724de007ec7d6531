/*
 * Turns working values into error codes for parameters and results. The parameter checks leave
 * their value alone, while the result functions may replace it in place with an error or with 0.
 * All of them look for an error already in the value first, so its code is passed on and not
 * hidden by a range code. dist_w_tidy chains the result steps.
 */
#include "firmware/statcalc/dist/dist_w_checks.h"

#include "firmware/number/kernel/bcd_kernel.h"
#include "firmware/number/stored/bcd_real.h"
#include "firmware/number/work/num_work.h"
#include "registry/error_codes.h"

namespace {

// The comparison of x with 0: less, equal or greater; none for a value that
// has no sign (undefined, true, false), which every check refuses.
int sign_of(const BcdWork* x) {
  // The class is asked first because infinities get their sign from it. Plus infinity therefore
  // passes the positive and non-negative checks.
  const int cls = bcd_classify(x);
  if (cls == kBcdClassPlusInf) return kNumCmpGreater;
  if (cls == kBcdClassMinusInf) return kNumCmpLess;
  if (cls != kBcdClassFinite) return kNumCmpNone;
  return num_work_sign(x);
}

bool at_least_zero(const BcdWork* x) {
  const int s = sign_of(x);
  return s == kNumCmpGreater || s == kNumCmpEqual;
}

// Whole: the value equals its integer part (Intg).
bool whole(const BcdWork* x) {
  // An infinity is not whole, so it gets the integer error from the integer checks unless its sign
  // is refused first.
  if (bcd_classify(x) != kBcdClassFinite) return false;
  // Intg works in place, so a copy is cut: 2.5 becomes 2 and differs from x.
  BcdWork i = *x;
  num_work_intg(&i);
  return num_work_cmp_reg(&i, x) == kNumCmpEqual;
}

}  // namespace

uint16_t dist_w_check_positive(const BcdWork* x) {
  if (uint16_t code = num_work_error_code(x)) return code;
  return sign_of(x) == kNumCmpGreater ? 0 : ERR_OUT_OF_DOMAIN;
}

uint16_t dist_w_check_integer(const BcdWork* x) {
  if (uint16_t code = num_work_error_code(x)) return code;
  return whole(x) ? 0 : ERR_MUST_BE_INTEGER;
}

uint16_t dist_w_check_nonneg_int(const BcdWork* x) {
  if (uint16_t code = num_work_error_code(x)) return code;
  // Sign before wholeness: -2.5 reports out of domain, not the integer error.
  if (!at_least_zero(x)) return ERR_OUT_OF_DOMAIN;
  return whole(x) ? 0 : ERR_MUST_BE_INTEGER;
}

uint16_t dist_w_check_positive_int(const BcdWork* x) {
  if (uint16_t code = num_work_error_code(x)) return code;
  if (sign_of(x) != kNumCmpGreater) return ERR_OUT_OF_DOMAIN;
  return whole(x) ? 0 : ERR_MUST_BE_INTEGER;
}

uint16_t dist_w_check_prob(const BcdWork* x) {
  if (uint16_t code = num_work_error_code(x)) return code;
  // Plus infinity passes the sign test, so finiteness is tested as well.
  if (!at_least_zero(x) || bcd_classify(x) != kBcdClassFinite) return ERR_OUT_OF_DOMAIN;
  BcdWork one;
  num_work_set_small16(&one, 1);
  return num_work_cmp_reg(x, &one) == kNumCmpGreater ? ERR_OUT_OF_DOMAIN : 0;
}

uint16_t dist_w_check_nonneg(const BcdWork* x) {
  if (uint16_t code = num_work_error_code(x)) return code;
  return at_least_zero(x) ? 0 : ERR_OUT_OF_DOMAIN;
}

uint16_t dist_w_check_bounds(const BcdWork* lower, const BcdWork* upper) {
  if (uint16_t code = num_work_error_code(lower)) return code;
  if (uint16_t code = num_work_error_code(upper)) return code;
  // Equal bounds pass; a comparison that yields no order is refused.
  const int c = num_work_cmp_reg(upper, lower);
  return c == kNumCmpGreater || c == kNumCmpEqual ? 0 : ERR_WRONG_ARGUMENT_SIZE;
}

uint16_t dist_w_check_finite(BcdWork* result) {
  if (uint16_t code = num_work_error_code(result)) return code;
  switch (bcd_classify(result)) {
    case kBcdClassFinite:
      return 0;
    case kBcdClassPlusInf:
    case kBcdClassMinusInf:
      return num_work_set_error(result, ERR_OVERFLOW);
    default:
      return num_work_set_error(result, ERR_MATH);
  }
}

uint16_t dist_w_flush_tiny(BcdWork* result) {
  if (uint16_t code = num_work_error_code(result)) return code;
  // 9.9E-100 has exponent -100 and becomes 0, while 1E-99 stays. Tiny negative values are left
  // alone.
  if (bcd_classify(result) == kBcdClassFinite && num_work_sign(result) == kNumCmpGreater &&
      num_work_exponent(result) < -99)  // fixed: below 1E-99 a stored real underflows to 0
    num_work_set_small16(result, 0);
  return 0;
}

uint16_t dist_w_input(const BcdWork* x) {
  if (uint16_t code = num_work_error_code(x)) return code;
  return bcd_classify(x) == kBcdClassFinite ? 0 : ERR_INVALID_TYPE;
}

uint16_t dist_w_tidy(BcdWork* result, bool flush) {
  num_work_trim_digits(result);
  // The checks see the value after trimming, and an infinity has become an error before the flush
  // is reached.
  if (uint16_t code = dist_w_check_finite(result)) return code;
  return flush ? dist_w_flush_tiny(result) : 0;
}
