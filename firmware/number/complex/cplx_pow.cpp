// The complex power z ^ w: real powers, powers of 0, integer powers of pure
// imaginary numbers, of surd bases and small integer powers exactly,
// everything else as e^(w ln z).
#include "firmware/number/complex/complex.h"
#include "firmware/number/complex/cplx_util.h"
#include "firmware/number/exact/exact_arith.h"
#include "registry/error_codes.h"

namespace {

bool nonnegative(const BcdWork* x) { return !exact_is_negative(x); }

// b^c i^(c mod 4) for z = bi and an integer c.
uint16_t imaginary_power(CplxWork* z, const BcdWork* c) {
  BcdWork re = z->im;
  if (uint16_t code = num_exact_pow(&re, c)) return cplx_take_error(z, &re), code;
  BcdWork k = *c, four = exact_const(kExact4);
  num_exact_mod(&k, &four);
  int16_t turn = 0;
  if (uint16_t code = num_exact_to_int16(&k, &turn)) return cplx_take_error(z, &k), code;
  z->re = re;
  z->im = exact_const(kExact0);
  static const int kTurns[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
  CplxWork unit;
  exact_set_int(&unit.re, kTurns[turn & 3][0]);
  exact_set_int(&unit.im, kTurns[turn & 3][1]);
  return cplx_work_mul(z, &unit);
}

// z^n for an integer 2 <= |n| <= kSmallPowerLimit by repeated squaring: on
// Gaussian integers every product is exact, where e^(n ln z) leaves a trace
// of rounding ((1 + 2i)^3 would not be -11 - 2i). A negative n takes the
// reciprocal of the power at the end.
constexpr int kSmallPowerLimit = 255;

uint16_t small_integer_power(CplxWork* z, int n) {
  CplxWork square = *z, power;
  cplx_set(&power, kExact1, kExact0);
  for (int k = n < 0 ? -n : n;;) {
    if (k & 1)
      if (uint16_t code = cplx_work_mul(&power, &square)) return cplx_take_error(z, &power.re), code;
    k >>= 1;
    if (!k) break;
    CplxWork factor = square;
    if (uint16_t code = cplx_work_mul(&square, &factor)) return cplx_take_error(z, &square.re), code;
  }
  if (n < 0) {
    CplxWork one;
    cplx_set(&one, kExact1, kExact0);
    if (uint16_t code = cplx_work_div(&one, &power)) return cplx_take_error(z, &one.re), code;
    power = one;
  }
  *z = power;
  return 0;
}

// The exponent as an int when it is an integer of at most kSmallPowerLimit.
bool small_integer(const BcdWork* c, int* n) {
  int16_t v = 0;
  if (num_exact_to_int16(c, &v) != 0 || v < -kSmallPowerLimit || v > kSmallPowerLimit) return false;
  *n = v;
  return true;
}

}  // namespace

// e^(w ln z); the code of the last step.
uint16_t cplx_pow_by_log(CplxWork* z, const CplxWork* w) {
  if (uint16_t code = cplx_work_ln(z)) return code;
  if (uint16_t code = cplx_work_mul(z, w)) return code;
  return cplx_work_exp(z);
}

uint16_t cplx_work_pow(CplxWork* z, const CplxWork* w) {
  cplx_enter();
  if (uint16_t code = cplx_operand_error(z)) return code;
  CplxWork right = *w;
  if (uint16_t code = cplx_operand_error(&right)) return cplx_take_error(z, &right.re), code;
  const BcdWork& c = w->re;
  bool real_base = cplx_is_zero(&z->im), real_exponent = cplx_is_zero(&w->im);
  bool int_exponent = num_work_is_integer(&c);
  if (real_base && real_exponent && (nonnegative(&z->re) || int_exponent))
    return num_exact_pow(&z->re, &c);
  if (real_base && cplx_is_zero(&z->re)) {  // 0 ^ w with d != 0
    if (num_work_sign_plain(&c) != kNumCmpGreater) return num_work_set_error(&z->re, ERR_MATH);
    cplx_set(z, kExact0, kExact0);
    return 0;
  }
  if (real_exponent) {
    if (cplx_is_zero(&c)) {
      cplx_set(z, kExact1, kExact0);
      return 0;
    }
    if (num_work_cmp_one(&c) == kNumCmpEqual) return 0;
    if (cplx_is_zero(&z->re) && int_exponent) return imaginary_power(z, &c);
    if (exact_results_on() && int_exponent &&
        (num_work_is_surd_form(&z->re) || num_work_is_surd_form(&z->im)))
      return cplx_work_pow_surd(z, w);
    int n = 0;
    if (int_exponent && small_integer(&c, &n)) return small_integer_power(z, n);
  }
  return cplx_pow_by_log(z, w);
}
