// The principal complex square root, cut on the negative real axis: exact
// where the root of 2(|z| + |a|) is exact, else in the extended form on parts
// scaled by an even power of ten so that nothing overflows.
#include "firmware/number/complex/complex.h"
#include "firmware/number/complex/cplx_util.h"
#include "firmware/number/exact/exact_arith.h"
#include "firmware/number/kernel/bcd_kernel.h"

namespace {

uint16_t real_root(CplxWork* z) {
  if (uint16_t code = num_work_error_code(&z->re)) return code;
  if (!exact_is_negative(&z->re)) return num_exact_sqrt(&z->re);
  // The root of a negative real number is purely imaginary with a positive sign, so -9 gives 0 +
  // 3i.
  BcdWork root = z->re;
  num_work_abs_exact(&root);
  if (uint16_t code = num_exact_sqrt(&root)) return cplx_take_error(z, &root), code;
  z->re = exact_const(kExact0);
  z->im = root;
  return 0;
}

// z = bi: sqrt(|b| / 2) (1 + sgn(b) i).
uint16_t imaginary_root(CplxWork* z) {
  // The sign of b is read before z is overwritten. For z = -8i, half goes from 4 to its root 2,
  // and (1 - i) times 2 gives 2 - 2i, whose square is -8i.
  BcdWork half = z->im, two = exact_const(kExact2);
  bool negative = exact_is_negative(&z->im);
  num_work_abs_exact(&half);
  num_exact_div_frac(&half, &two);
  if (uint16_t code = num_exact_sqrt(&half)) return cplx_take_error(z, &half), code;
  z->re = exact_const(kExact1);
  exact_set_int(&z->im, negative ? -1 : 1);
  CplxWork root{half, exact_const(kExact0)};
  return cplx_work_mul(z, &root);
}

int16_t exponent_of(const BcdWork* x) { return cplx_is_zero(x) ? 0 : num_work_exponent(x); }

// The extended-form root from the plain parts and the modulus m.
uint16_t extended_root(CplxWork* z, const BcdWork& m) {
  BcdWork pa = exact_plain_copy(&z->re), pb = exact_plain_copy(&z->im), pm = exact_plain_copy(&m);
  for (const BcdWork* p : {&pa, &pb, &pm})
    if (uint16_t code = num_work_error_code(p)) return cplx_take_error(z, p), code;
  bool a_positive = !exact_is_negative(&pa), b_negative = exact_is_negative(&pb);
  int e = exponent_of(&pa);
  if (exponent_of(&pb) > e) e = exponent_of(&pb);
  if (exponent_of(&pm) > e) e = exponent_of(&pm);
  // Scaling by the even power 10^(-2h) lets the root be scaled back by the whole power 10^h. A
  // largest exponent of 61 gives h = 30: the parts shrink by 10^60 and the root grows by 10^30.
  int16_t h = static_cast<int16_t>(e / 2);
  BcdExt a, b, mm;
  bcd_unpack(&pa, &a);
  bcd_unpack(&pb, &b);
  bcd_unpack(&pm, &mm);
  ext_scale10(&a, static_cast<int16_t>(-2 * h));
  ext_scale10(&mm, static_cast<int16_t>(-2 * h));
  BcdExt bs = b;
  ext_scale10(&bs, static_cast<int16_t>(-2 * h));
  // A b far smaller than the other parts can become zero in the scaling, which would lose the
  // small part of the root. It then stays unscaled, and the factor applied at the end makes up for
  // it.
  bool b_unscaled = bs.bytes[0] == 0;  // b vanished in the scaling
  if (!b_unscaled) b = bs;
  BcdExt two;
  bcd_unpack(&num_exact_constants[kExact2], &two);
  // Both branches add |a| to m, so no digits cancel as they would in m - |a|. The other part of
  // the root comes from b / s instead.
  BcdExt s = mm;  // s = sqrt(2 (m + |a|))
  if (a_positive) ext_add(&s, &a);
  else ext_sub(&s, &a);
  ext_mul(&s, &two);
  ext_sqrt(&s);
  BcdExt quotient = b, half = s;
  ext_div(&quotient, &s);  // b / s
  ext_div(&half, &two);    // s / 2
  if (!a_positive) {       // both times sgn(b)
    if (b_negative) bcd_negate(bcd_exp_ptr(&half));
    if (b_negative) bcd_negate(bcd_exp_ptr(&quotient));
  }
  BcdExt& re = a_positive ? half : quotient;
  BcdExt& im = a_positive ? quotient : half;
  bcd_round15(&re);
  bcd_round15(&im);
  bcd_pack(&re, &z->re);
  bcd_pack(&im, &z->im);
  if (uint16_t code = cplx_settle(z)) return code;
  // The part s / 2 always needs 10^h. The true divisor is s times 10^h, so b / s needs 10^h when b
  // was scaled by 10^(-2h), but 10^(-h) when it was not.
  int16_t up = h, down = b_unscaled ? static_cast<int16_t>(-h) : h;
  num_work_scale10(&z->re, a_positive ? up : down);
  num_work_scale10(&z->im, a_positive ? down : up);
  return cplx_settle(z);
}

}  // namespace

uint16_t cplx_work_sqrt(CplxWork* z) {
  cplx_enter();
  if (cplx_is_zero(&z->im)) return real_root(z);
  if (uint16_t code = cplx_operand_error(z)) return code;
  if (cplx_is_zero(&z->re)) return imaginary_root(z);
  CplxWork modulus = *z;
  if (uint16_t code = cplx_work_abs(&modulus)) return cplx_take_error(z, &modulus.re), code;
  const BcdWork m = modulus.re;
  BcdWork t = z->re, two = exact_const(kExact2);
  num_work_abs_exact(&t);
  num_exact_add_alt(&t, &m);
  num_exact_mul(&t, &two);
  num_exact_sqrt(&t);
  // A root that is an exact form or an integer is used as it stands; a fractional decimal or an
  // error goes on to the extended form. For -3 + 4i, m is 5, t is the root of 16, and the result
  // is 4/4 + (4/2)i = 1 + 2i.
  if (!exact_is_error(&t) && (num_work_kind(&t) != kBcdClassFinite || num_work_is_integer(&t))) {
    BcdWork half = t, quotient = z->im;
    num_exact_div_frac(&half, &two);
    num_exact_div_frac(&quotient, &t);
    if (!exact_is_negative(&z->re)) {
      z->re = half;
      z->im = quotient;
    } else {  // |b| / t + sgn(b) (t / 2) i
      bool b_negative = exact_is_negative(&z->im);
      if (b_negative) num_work_negate_exact(&quotient);
      if (b_negative) num_work_negate_exact(&half);
      z->re = quotient;
      z->im = half;
    }
    return cplx_settle(z);
  }
  return extended_root(z, m);
}
