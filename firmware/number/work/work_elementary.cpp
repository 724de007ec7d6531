// Roots, exponentials, logarithms and hyperbolic functions on the working
// form: the domain checks in their order, then the kernel and one rounding.
#include "firmware/number/stored/num_underflow.h"
#include "firmware/number/work/work_frame.h"
#include "registry/error_codes.h"

namespace {

// An error operand is passed on as it is.
bool screen(BcdWork* x, uint16_t* code) {
  // True tells the caller to return at once with code, which is read from the exponent word where
  // an error keeps it. Running this first keeps later domain checks from replacing the original
  // error.
  if (work_is_error(x)) {
    *code = bcd_exp_word(x);
    return true;
  }
  return false;
}

uint16_t fail(BcdWork* x, uint16_t code) { return num_work_set_error(x, code); }

// Small-argument forms take over at |x| <= 1E-7.
bool is_small(const BcdWork* x) { return work_cmp_abs(x, &kWork1Em7) != kNumCmpGreater; }

// An exponential is never 0: a 0 from the kernel fell below its range.
uint16_t never_zero(BcdWork* x, uint16_t code) {
  BcdWork kept;
  // Acts on a zero result with code 0. If num_underflow_lost declines, the 0 stays.
  if (code == 0 && work_is_zero(x) && num_underflow_lost(x, false, &kept)) *x = kept;
  return code;
}

}  // namespace

uint16_t num_work_sqrt(BcdWork* x) {
  uint16_t code;
  if (screen(x, &code)) return code;
  // Zero is not negative, so it passes on to the kernel.
  if (work_is_negative(x)) return fail(x, ERR_NON_REAL);
  return work_unary(x, bcd_sqrt, true);
}

uint16_t num_work_exp(BcdWork* x) {
  uint16_t code;
  if (screen(x, &code)) return code;
  // The kernel call is an argument, so it has finished and x holds the result by the time
  // never_zero looks at it.
  return never_zero(x, work_unary(x, bcd_exp, true));
}

uint16_t num_work_pow10(BcdWork* x) {
  uint16_t code;
  if (screen(x, &code)) return code;
  return never_zero(x, work_unary(x, bcd_pow10, true));
}

uint16_t num_work_ln(BcdWork* x) {
  uint16_t code;
  if (screen(x, &code)) return code;
  // ln of -2 is non-real, while ln of 0 is a math error because the logarithm has no finite value
  // there.
  if (work_is_negative(x)) return fail(x, ERR_NON_REAL);
  if (work_is_zero(x)) return fail(x, ERR_MATH);
  return work_unary(x, bcd_ln, true);
}

uint16_t num_work_log(BcdWork* x) {
  uint16_t code;
  if (screen(x, &code)) return code;
  if (work_is_negative(x)) return fail(x, ERR_NON_REAL);
  if (work_is_zero(x)) return fail(x, ERR_MATH);
  return work_unary(x, bcd_log10, true);
}

// x = -1 reaches the kernel, whose -infinity becomes error 3.
uint16_t num_work_ln1p(BcdWork* x) {
  uint16_t code;
  if (screen(x, &code)) return code;
  if (bcd_compare(x, &kWorkMinusOne) == kNumCmpLess) return fail(x, ERR_NON_REAL);
  return work_unary(x, bcd_ln_1p, true);
}

uint16_t num_work_log1p(BcdWork* x) {
  uint16_t code;
  if (screen(x, &code)) return code;
  // The test is strict, so -2 is refused as non-real while -1 itself goes on to the kernel.
  if (bcd_compare(x, &kWorkMinusOne) == kNumCmpLess) return fail(x, ERR_NON_REAL);
  return work_unary(x, bcd_log10_1p, true);
}

uint16_t num_work_pow10m1(BcdWork* x) {
  uint16_t code;
  if (screen(x, &code)) return code;
  // 10 to the power 0 minus 1 is exactly 0, so x already holds the answer and the kernel is not
  // needed.
  if (work_is_zero(x)) return 0;
  return work_unary(x, bcd_pow10_minus1, true);
}

uint16_t num_work_sinh(BcdWork* x) {
  uint16_t code;
  if (screen(x, &code)) return code;
  // sinh is half the difference of two exponentials that are nearly equal close to 0, where
  // leading digits cancel. An argument of 1E-8 therefore takes the small form and 0.01 the general
  // one.
  return work_unary(x, is_small(x) ? bcd_sinh_small : bcd_sinh, true);
}

uint16_t num_work_cosh(BcdWork* x) {
  uint16_t code;
  if (screen(x, &code)) return code;
  // No small form is needed, because cosh is a sum that approaches 1 near 0 and nothing cancels.
  return work_unary(x, bcd_cosh, true);
}

uint16_t num_work_tanh(BcdWork* x) {
  uint16_t code;
  if (screen(x, &code)) return code;
  return work_unary(x, is_small(x) ? bcd_tanh_small : bcd_tanh, true);
}

uint16_t num_work_asinh(BcdWork* x) {
  uint16_t code;
  if (screen(x, &code)) return code;
  // The magnitude is compared, so the limit holds for both signs, and 5E999 itself is already
  // refused.
  if (work_cmp_abs(x, &kWork5E999) != kNumCmpLess) return fail(x, ERR_OUT_OF_DOMAIN);
  return work_unary(x, is_small(x) ? bcd_asinh_small : bcd_asinh, true);
}

uint16_t num_work_acosh(BcdWork* x) {
  uint16_t code;
  if (screen(x, &code)) return code;
  // This comparison is signed, so a large negative argument passes it and is reported as non-real
  // by the next check. 1 is the smallest argument accepted.
  if (bcd_compare(x, &kWork5E999) != kNumCmpLess) return fail(x, ERR_OUT_OF_DOMAIN);
  if (bcd_compare(x, &kWorkOne) == kNumCmpLess) return fail(x, ERR_NON_REAL);
  return work_unary(x, bcd_acosh, true);
}

uint16_t num_work_atanh(BcdWork* x) {
  uint16_t code;
  if (screen(x, &code)) return code;
  // One comparison serves both checks: 2 and -2 are non-real, 1 and -1 are math errors since the
  // function is unbounded there, and 0.5 goes on.
  int c = work_cmp_abs(x, &kWorkOne);
  if (c == kNumCmpGreater) return fail(x, ERR_NON_REAL);
  if (c == kNumCmpEqual) return fail(x, ERR_MATH);
  return work_unary(x, is_small(x) ? bcd_atanh_small : bcd_atanh, true);
}

uint16_t num_work_abs(BcdWork* x) {
  if (work_is_error(x)) return bcd_exp_word(x);
  // Subtracting the sign bit clears it only because it is known to be set; on a positive number it
  // would corrupt the exponent word.
  if (work_is_negative(x)) bcd_set_exp_word(x, static_cast<uint16_t>(bcd_exp_word(x) - kBcdSignBit));
  return 0;
}

uint16_t num_work_negate(BcdWork* x) {
  // An error keeps its code in the exponent word, so flipping the sign there would change the
  // code.
  if (work_is_error(x)) return bcd_exp_word(x);
  bcd_negate(bcd_exp_ptr(x));
  return 0;
}

uint16_t num_work_signum(BcdWork* x) {
  if (work_is_error(x)) return bcd_exp_word(x);
  bcd_signum(x);
  return 0;
}
