// Complex division: a real or pure imaginary divisor part by part, Gaussian
// integers and exact forms by exact-aware arithmetic, everything else by the
// careful division in the extended form.
#include "firmware/number/complex/complex.h"
#include "firmware/number/complex/cplx_util.h"
#include "firmware/number/exact/exact_arith.h"

namespace {

// The exact path is tried only when no part is a plain decimal with a
// fractional part.
bool all_integral(const CplxWork* z, const CplxWork* w) {
  for (const BcdWork* p : {&z->re, &z->im, &w->re, &w->im}) {
    int kind = num_work_kind(p);
    if (kind == kBcdClassFinite && !num_work_is_integer(p)) return false;
  }
  return true;
}

// (a + bi)(c - di) / (c^2 + d^2) exactly; false when it cannot be done.
bool divide_exact(CplxWork* z, const CplxWork* w, WorkBinary div) {
  BcdWork n = w->im, c2 = w->re;
  num_exact_square(&n);
  num_exact_square(&c2);
  num_exact_add_alt(&n, &c2);
  if (exact_is_error(&n) || cplx_is_zero(&n)) return false;
  BcdWork t2 = z->im, t3 = z->re, a = w->re, b = w->re;
  num_exact_mul(&t2, &w->im);  // b d
  num_exact_mul(&t3, &w->im);  // a d
  num_exact_mul(&a, &z->re);   // c a
  num_exact_mul(&b, &z->im);   // c b
  num_exact_add_alt(&t2, &a);  // re = b d + c a
  num_exact_sub_alt(&b, &t3);  // im = c b - a d
  div(&t2, &n);
  div(&b, &n);
  if (exact_is_error(&t2) || exact_is_error(&b)) return false;
  z->re = t2;
  z->im = b;
  return true;
}

uint16_t divide(CplxWork* z, const CplxWork* w, WorkBinary div) {
  cplx_enter();
  if (uint16_t code = cplx_operand_error(z)) return code;
  CplxWork right = *w;
  if (uint16_t code = cplx_operand_error(&right)) {
    z->re = right.re;
    return code;
  }
  if (cplx_is_zero(&w->im)) {  // real divisor; a zero one is error 3
    if (uint16_t code = div(&z->re, &w->re)) return code;
    div(&z->im, &w->re);
    return cplx_settle(z);
  }
  if (cplx_is_zero(&w->re)) {  // (a + bi) / di = b/d - (a/d)i
    BcdWork re = z->im, im = z->re;
    if (uint16_t code = div(&re, &w->im)) return cplx_take_error(z, &re), code;
    div(&im, &w->im);
    num_work_negate_exact(&im);
    z->re = re;
    z->im = im;
    return cplx_settle(z);
  }
  if (all_integral(z, w) && divide_exact(z, w, div)) return 0;
  return cplx_work_div_ext(z, w);
}

}  // namespace

uint16_t cplx_work_div(CplxWork* z, const CplxWork* w) { return divide(z, w, num_exact_div); }
uint16_t cplx_work_div_frac(CplxWork* z, const CplxWork* w) { return divide(z, w, num_exact_div_frac); }
