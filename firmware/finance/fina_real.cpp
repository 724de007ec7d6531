/*
 * Wraps the number library so that Finance formulas can be written as nested calls that take and
 * return reals by value. Arithmetic goes through two small helpers that pass an operation or
 * function code to the library. Failures travel inside the result as error values, so a caller can
 * run several steps and test the code once at the end.
 */
#include "firmware/finance/fina_real.h"

#include "firmware/number/kernel/bcd_kernel.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/number/text/num_text.h"
#include "firmware/number/work/num_work.h"
#include "registry/error_codes.h"

namespace {
constexpr uint16_t kOpAdd = 0, kOpSub = 1, kOpMul = 2, kOpDiv = 3, kOpPow = 4;
constexpr uint16_t kFnLog10 = 14, kFnAbs = 27, kFnPow10 = 33, kFnLog10Of1p = 47, kFnNegate = 50, kFnPow10Minus1 = 64;
constexpr uint16_t kRelEqual = 5, kRelLessEqual = 10;
constexpr uint16_t kFnInt = 30;

BcdReal binop(const BcdReal& a, const BcdReal& b, uint16_t code) {
  BcdReal r;
  num_binop_plain(&a, &b, code, &r);
  return r;
}
BcdReal func(uint16_t code, const BcdReal& x) {
  BcdReal r;
  num_func(code, &x, &r);
  return r;
}

// 10^(e * log10(1 + x)) through the function `last` (10^z or 10^z - 1).
BcdReal power_of_1p(const BcdReal& x, const BcdReal& e, uint16_t last) {
  // Only the end result is tested, and whatever code it carries is replaced by the one setting
  // error.
  const BcdReal r = func(last, fina_mul(e, func(kFnLog10Of1p, x)));
  return fina_error_code(r) ? fina_error(ERR_INVALID_SETTING) : r;
}
}  // namespace

BcdReal fina_add(const BcdReal& a, const BcdReal& b) { return binop(a, b, kOpAdd); }
BcdReal fina_sub(const BcdReal& a, const BcdReal& b) { return binop(a, b, kOpSub); }
BcdReal fina_mul(const BcdReal& a, const BcdReal& b) { return binop(a, b, kOpMul); }
BcdReal fina_div(const BcdReal& a, const BcdReal& b) { return binop(a, b, kOpDiv); }
BcdReal fina_pow(const BcdReal& a, const BcdReal& b) { return binop(a, b, kOpPow); }
BcdReal fina_neg(const BcdReal& x) { return func(kFnNegate, x); }
BcdReal fina_abs(const BcdReal& x) { return func(kFnAbs, x); }
BcdReal fina_log10_1p(const BcdReal& x) { return func(kFnLog10Of1p, x); }
BcdReal fina_log10(const BcdReal& x) { return func(kFnLog10, x); }

BcdReal fina_int(int32_t n) {
  BcdWork w;
  bcd_from_int32(n, &w);
  BcdReal r;
  num_from_work(&w, &r);
  return r;
}

BcdReal fina_const(const char* text) { return num_real_from_text(text); }

BcdReal fina_error(uint16_t code) {
  // An error value has 0xF0 in the first byte and its code in the second, where fina_error_code
  // reads it back; the cast keeps only the low 8 bits of the code.
  BcdReal r{};
  r.bytes[0] = 0xF0;
  r.bytes[1] = static_cast<uint8_t>(code);
  return r;
}

uint16_t fina_error_code(const BcdReal& x) { return num_is_error_value(&x) ? x.bytes[1] : 0; }

bool fina_is_zero(const BcdReal& x) { return num_is_zero(x); }

bool fina_near_zero(const BcdReal& x, const BcdReal& scale, uint32_t ulps) { return num_near_zero(x, scale, ulps); }

// Error values must be ruled out first: their top nibble is 15 and would pass the test for 5 or
// more.
bool fina_is_negative(const BcdReal& x) { return !num_is_error_value(&x) && (x.bytes[0] >> 4) >= 5; }

// Zero counts as not negative, so zero and a positive value do not differ, while zero and a
// negative one do.
bool fina_signs_differ(const BcdReal& a, const BcdReal& b) { return fina_is_negative(a) != fina_is_negative(b); }

// Comparing with 1 turns every other answer of the library into false.
bool fina_not_above(const BcdReal& a, const BcdReal& b) { return num_compare(&a, &b, kRelLessEqual) == 1; }

bool fina_equal(const BcdReal& a, const BcdReal& b) { return num_compare(&a, &b, kRelEqual) == 1; }

BcdReal fina_int_part(const BcdReal& x) { return func(kFnInt, x); }

BcdReal fina_pow1p(const BcdReal& x, const BcdReal& e) { return power_of_1p(x, e, kFnPow10); }

BcdReal fina_pow1p_minus_1(const BcdReal& x, const BcdReal& e) { return power_of_1p(x, e, kFnPow10Minus1); }

BcdReal fina_pow10_minus_1(const BcdReal& z) { return func(kFnPow10Minus1, z); }

BcdReal fina_sum6(const BcdReal t[6]) {
  BcdReal sum = t[0];
  for (int k = 1; k < 6; ++k) sum = fina_add(sum, t[k]);
  return sum;
}

BcdReal fina_sum6_size(const BcdReal t[6]) {
  // Takes each size before adding, so terms that cancel in the plain sum still count: 5 and -5
  // give 10.
  BcdReal size = fina_abs(t[0]);
  for (int k = 1; k < 6; ++k) size = fina_add(size, fina_abs(t[k]));
  return size;
}

bool fina_to_int32(const BcdReal& x, int32_t* out) {
  // Refuses a fraction before converting; the range check is left to the conversion's own code.
  if (num_is_error_value(&x) || !num_is_integer(&x)) return false;
  BcdWork w;
  num_to_work(&x, &w);
  return num_work_to_int32(&w, out) == 0;
}
