// The complex power z ^ w: real powers, powers of 0, integer powers of pure
// imaginary numbers and of surd bases exactly, everything else as
// e^(w ln z).
#include "firmware/number/complex/complex.h"
#include "firmware/number/complex/cplx_util.h"
#include "firmware/number/exact/exact_arith.h"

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
    if (num_work_sign_plain(&c) != kNumCmpGreater) return num_work_set_error(&z->re, kNumErrMath);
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
  }
  return cplx_pow_by_log(z, w);
}
