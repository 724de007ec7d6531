// Complex exponentials and principal logarithms (imaginary part in (-pi, pi]
// radians).
#include "firmware/number/complex/complex.h"
#include "firmware/number/complex/cplx_util.h"
#include "firmware/number/exact/exact_arith.h"
#include "firmware/number/exact/exact_trig.h"

namespace {

constexpr uint16_t kRadians = 1;

// ln 10 rounded to 15 digits, guard digits 0.
constexpr BcdWork kLn10 = {{0x02, 0x30, 0x25, 0x85, 0x09, 0x29, 0x94, 0x05, 0x00, 0x00, 0x00, 0x10}};

}  // namespace

uint16_t cplx_work_exp(CplxWork* z) {
  cplx_enter();
  if (uint16_t code = cplx_operand_error(z)) return code;
  BcdWork e = z->re;
  if (uint16_t code = cplx_plain_then(&e, num_work_exp)) return cplx_take_error(z, &e), code;
  if (cplx_is_zero(&z->im)) {
    z->re = e;
    return 0;
  }
  BcdWork cos_b = z->im, sin_b = z->im;
  num_exact_cos(&cos_b, kRadians);
  num_exact_mul(&cos_b, &e);
  if (uint16_t code = cplx_take_error(z, &cos_b)) return code;
  num_exact_sin(&sin_b, kRadians);
  num_exact_mul(&sin_b, &e);
  z->re = cos_b;
  z->im = sin_b;
  return cplx_settle(z);
}

uint16_t cplx_work_pow10(CplxWork* z) {
  cplx_enter();
  if (uint16_t code = cplx_operand_error(z)) return code;
  // A real exponent goes straight to the power of ten, so it does not pick up the rounding of
  // kLn10 as the route through e^(z ln 10) below does.
  if (cplx_is_zero(&z->im)) return cplx_plain_then(&z->re, num_work_pow10);
  num_exact_mul(&z->re, &kLn10);
  num_exact_mul(&z->im, &kLn10);
  if (uint16_t code = cplx_settle(z)) return code;
  return cplx_work_exp(z);
}

uint16_t cplx_work_ln(CplxWork* z) {
  cplx_enter();
  if (uint16_t code = cplx_operand_error(z)) return code;
  // ln |z| = ln L + ln(1 + (S/L)^2) / 2 with L the larger of |a|, |b|.
  BcdWork large, small;
  cplx_abs_parts(z, &large, &small);
  BcdWork q = small, two = exact_const(kExact2);
  num_exact_div_frac(&q, &large);
  BcdWork r = q;
  num_exact_mul(&q, &r);
  num_work_to_plain(&q);
  // ln1p keeps a small ratio that forming 1 + q first would lose: S/L = 1E-9 squares to 1E-18,
  // below the last of 15 digits beside 1. For 3 + 4i, q is 0.5625 here and becomes 0.223144 after
  // halving; with ln 4 = 1.386294 that makes 1.609438, which is ln 5.
  num_work_ln1p(&q);
  num_exact_div_frac(&q, &two);
  BcdWork re = large;
  cplx_plain_then(&re, num_work_ln);
  num_exact_add_alt(&re, &q);
  if (uint16_t code = cplx_take_error(z, &re)) return code;
  // The angle still needs the original a and b, so the finished real part waits in re and z is
  // overwritten after this step.
  BcdWork angle = z->re;
  num_exact_angle_of(&angle, &z->im, kRadians);
  if (uint16_t code = cplx_take_error(z, &angle)) {
    z->im = exact_const(kExact0);
    return code;
  }
  z->re = re;
  z->im = angle;
  return 0;
}

uint16_t cplx_work_log(CplxWork* z) {
  cplx_enter();
  // A negative real number has to take the general path, because its logarithm has an imaginary
  // part of pi / ln 10: log(-100) is about 2 + 1.364376i.
  if (cplx_is_zero(&z->im) && !exact_is_negative(&z->re)) return cplx_plain_then(&z->re, num_work_log);
  uint16_t code = cplx_work_ln(z);
  if (code) return code;
  num_exact_div(&z->re, &kLn10);
  num_exact_div(&z->im, &kLn10);
  return code;
}
