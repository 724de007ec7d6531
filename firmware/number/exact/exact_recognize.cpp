// Recognising decimals as exact forms: x / pi as a simple fraction, x^2 as a
// fraction or integer, and the general recognition that tries the fraction,
// the square root and then pi, in that order.
#include "firmware/number/exact/exact_arith.h"
#include "firmware/number/exact/exact_fraction.h"
#include "firmware/number/exact/exact_settings.h"
#include "firmware/number/exact/exact_trig.h"
#include "firmware/number/exact/exact_util.h"
#include "firmware/number/setup/setup_bytes.h"

namespace {

constexpr int16_t kAngleSmallExponent = -5;  // angles below 1E-5 are never pi forms

bool is_plain_number(const BcdWork* x) { return num_work_kind(x) == kBcdClassFinite; }

bool is_exact_form(const BcdWork* x) {
  int k = num_work_kind(x);
  return k == kNumKindFraction || k == kNumKindSurd || k == kNumKindPi;
}

bool fraction_or_integer(const BcdWork* x) { return num_work_is_fraction_form(x) || num_work_is_integer(x); }

// |x| <= limit for plain values.
bool abs_at_most(const BcdWork* x, const BcdWork* limit) {
  BcdWork a = *x;
  num_work_abs(&a);
  return bcd_compare(&a, limit) != kNumCmpGreater;
}

// 2 * t * s
BcdWork twice_product(const BcdWork* t, const BcdWork* s) {
  BcdWork r = *t;
  num_work_mul(&r, s);
  num_work_mul(&r, &num_exact_constants[kExact2]);
  return r;
}

// s to the integer it is within 2ts of (s > 1 here); false when none.
bool near_integer(BcdWork* s, const BcdWork* t) {
  BcdWork f = *s;
  num_work_frac(&f);
  // An error of t in x shifts x^2 by about 2tx. With s = x^2 above 1, 2ts is the wider bound.
  BcdWork lim = twice_product(t, s);
  if (abs_at_most(&f, &lim)) return num_work_int(s) == 0;
  // A fractional part just below 1 means the integer above. For s = 11.9999999999999 and t = 5E-14
  // the bound is about 1.2E-12 and the gap 1E-13, so s becomes 12.
  num_work_sub(&f, &num_exact_constants[kExact1]);
  if (abs_at_most(&f, &lim)) return num_work_round_int(s) == 0;
  return false;
}

// The rounding of a tolerance of 1 or more: exponent(x) + 1 - exponent(t)
// digits kept.
uint16_t round_to_tolerance(BcdWork* x, const BcdWork* t) {
  if (abs_at_most(x, t)) {
    *x = exact_const(kExact0);
    return 0;
  }
  // For x = 1234 and t = 10 the exponents are 3 and 1, so 3 digits are kept and x becomes 1230. As
  // |x| > t here, keep is at least 1.
  int keep = num_work_exponent(x) + 1 - num_work_exponent(t);
  if (keep >= 15) return 0;
  return num_work_round_digits(x, static_cast<int16_t>(keep + 1));
}

}  // namespace

BcdWork num_exact_tolerance_floor() {
  BcdWork u = exact_const(kExact5);
  // The floor is 5E-14, used by the root and pi searches when the caller's tolerance is finer.
  num_work_scale10(&u, -14);
  return u;
}

uint16_t num_exact_pi_recognize(BcdWork* x, const BcdWork* tol, uint16_t mode) {
  // Mode 1 is radians; in any other mode x stays as it is.
  if (mode == 1 && is_plain_number(x)) {
    BcdWork y = *x;
    // The work runs in y, so a failed step leaves x alone. The fraction search also returns 0 when
    // it finds nothing, hence the separate form test. Example: 1.5707963267949 / pi = 0.5, then
    // 1:2, then the pi form of one half.
    if (num_exact_div(&y, &num_exact_constants[kExactPi]) == 0 && num_exact_tidy(&y) == 0 &&
        num_exact_to_fraction(&y, tol) == 0 && fraction_or_integer(&y) && num_exact_pi_build(&y) == 0) {
      *x = y;
      return 0;
    }
  }
  return num_work_error_code(x);
}

uint16_t num_exact_pi_recognize_angle(BcdWork* x, uint16_t unit) {
  if (num_exact_exponent(x) < kAngleSmallExponent) return num_work_error_code(x);
  BcdWork u = num_exact_tolerance_floor();
  return num_exact_pi_recognize(x, &u, unit);
}

uint16_t num_exact_recognize_sqrt(BcdWork* x, const BcdWork* tol) {
  if (uint16_t code = num_work_error_code(x)) return code;
  if (!is_plain_number(x) || num_work_is_integer(x)) return 0;
  BcdWork s = *x;
  if (num_exact_mul(&s, x) != 0) return 0;
  num_exact_tidy(&s);
  // A square of 10 or more tries the nearest integer first; the fraction search runs only when
  // that does not apply or fails.
  if (!(num_work_exponent(&s) > 0 && near_integer(&s, tol)) && num_exact_to_fraction(&s, tol) != 0) return 0;
  if (!fraction_or_integer(&s)) return 0;
  // Squaring loses the sign, so it is put back after the root: -0.866025403784439 gives 0.75, then
  // 3:4, then sqrt(3)/2, which is negated.
  bool negative = exact_is_negative(x);
  BcdWork r = s;
  if (num_exact_sqrt(&r) != 0) return 0;
  if (negative && num_work_negate_exact(&r) != 0) return 0;
  *x = r;
  return 0;
}

uint16_t num_exact_recognize(BcdWork* x, const BcdWork* tol) {
  if (uint16_t code = num_work_error_code(x)) return code;
  if (!is_plain_number(x)) return 0;
  BcdWork t = exact_plain_copy(tol);
  if (uint16_t code = num_work_error_code(&t)) return code;
  // A tolerance of 1 or more asks for rounding, and no exact form is tried.
  if (num_work_cmp_one(&t) != kNumCmpLess) return round_to_tolerance(x, &t);
  const BcdWork x0 = *x;
  if (uint16_t code = num_exact_to_fraction(x, &t)) return code;
  if (!exact_results_on() || !is_plain_number(x) || num_work_is_integer(x)) return 0;
  BcdWork u = num_exact_tolerance_floor();
  if (bcd_compare(&t, &u) == kNumCmpGreater) u = t;
  // With a zero tolerance, an x smaller than the floor would pass as zero in the searches below,
  // so it stays a decimal.
  if (exact_is_zero(&t)) {
    BcdWork ax = *x;
    num_work_abs(&ax);
    if (bcd_compare(&ax, &u) == kNumCmpLess) return 0;
  }
  BcdWork c = x0;
  // The code is not needed: c is a copy, and only its kind decides whether it replaces x.
  num_exact_recognize_sqrt(&c, &u);
  if (is_exact_form(&c)) {
    *x = c;
    return 0;
  }
  c = x0;
  num_exact_pi_recognize(&c, &u, g_setup_record[SETUP_ANGLE]);
  // num_exact_pi_build may answer with a plain product; testing the kind keeps such a value out of
  // x.
  if (is_exact_form(&c)) *x = c;
  return 0;
}
