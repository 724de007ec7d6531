// The modulus |a + bi| (imaginary part 0): the square root of the tidied sum
// of squares while both parts are moderate, else L sqrt(1 + (S/L)^2), which
// cannot overflow.
#include "firmware/number/complex/complex.h"
#include "firmware/number/complex/cplx_util.h"
#include "firmware/number/exact/exact_arith.h"

namespace {

// Bounds the direct path: exponents from -48 to 48 keep each nonzero square between 10^-96 and
// 10^98.
constexpr int kModerateExponent = 48;

bool moderate(const BcdWork* x) {
  int16_t e = num_exact_exponent(x);
  return cplx_is_zero(x) || (e >= -kModerateExponent && e <= kModerateExponent);
}

}  // namespace

uint16_t cplx_abs_parts(const CplxWork* z, BcdWork* large, BcdWork* small) {
  *large = z->re;
  *small = z->im;
  uint16_t code = num_work_abs_exact(large);
  num_work_abs_exact(small);
  // On success large ends up with the larger modulus, which callers need to keep S/L at most 1. A
  // failed |a| is not swapped away, so its error stays in large for the caller to pick up.
  if (code == 0 && num_work_cmp_plain(large, small) == kNumCmpLess) {
    BcdWork t = *large;
    *large = *small;
    *small = t;
  }
  return code;
}

uint16_t cplx_work_abs(CplxWork* z) {
  cplx_enter();
  if (cplx_is_zero(&z->im)) return num_work_abs_exact(&z->re);
  if (uint16_t code = cplx_operand_error(z)) return code;
  if (cplx_is_zero(&z->re)) {
    z->re = z->im;
    z->im = exact_const(kExact0);
    return num_work_abs_exact(&z->re);
  }
  BcdWork large, small;
  uint16_t code = cplx_abs_parts(z, &large, &small);
  z->im = exact_const(kExact0);
  if (code) return cplx_take_error(z, &large), code;
  if (moderate(&large) && moderate(&small)) {
    num_exact_square(&large);
    num_exact_square(&small);
    num_exact_add_alt(&large, &small);
    num_exact_tidy(&large);  // 3 and 4 give exactly 5
    num_exact_sqrt(&large);
    z->re = large;
  } else {
    // L is not zero here, since a zero imaginary part has already returned. S/L is at most 1, so
    // the root lies between 1 and sqrt(2): 3E60 + 4E60i gives 0.75, 0.5625, 1.5625, 1.25 and then
    // 5E60.
    BcdWork r = small, one = exact_const(kExact1);
    num_exact_div(&r, &large);
    num_exact_square(&r);
    num_exact_add_alt(&r, &one);
    num_exact_sqrt(&r);
    num_exact_mul(&r, &large);
    z->re = r;
  }
  return num_work_error_code(&z->re);
}
