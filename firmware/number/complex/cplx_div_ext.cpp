// The careful complex division: every part scaled to its mantissa, products
// formed in 23 digits and scaled against the larger divisor exponent, so that
// nothing overflows on the way and the result is rounded once. When that
// still fails, the ratio method below it.
#include "firmware/number/complex/complex.h"
#include "firmware/number/complex/cplx_util.h"
#include "firmware/number/kernel/bcd_kernel.h"
#include "registry/error_codes.h"

namespace {

struct Scaled {
  BcdExt m;   // mantissa in [1, 10), or zero
  int e;      // decimal exponent, 0 for zero
};

Scaled scaled(const BcdWork* x) {
  Scaled s;
  bcd_unpack(x, &s.m);
  s.e = num_work_exponent(x);
  ext_scale10(&s.m, static_cast<int16_t>(-s.e));
  return s;
}

int16_t clamp16(int n) { return static_cast<int16_t>(n < -32000 ? -32000 : n > 32000 ? 32000 : n); }

// p.m * q.m * 10^(p.e + q.e - 2e)
BcdExt product(const Scaled& p, const Scaled& q, int e) {
  BcdExt r = p.m;
  ext_mul(&r, &q.m);
  ext_scale10(&r, clamp16(p.e + q.e - 2 * e));
  return r;
}

bool finite(const BcdExt* x) { return bcd_classify_ext(x) == kBcdClassFinite; }

void round_pack(BcdExt* x, BcdWork* out) {
  bcd_round15(x);
  bcd_pack(x, out);
}

// Not finite: the part's error, or error 3 for an infinite or undefined one.
uint16_t fail_part(CplxWork* z, const BcdExt* x) {
  if (bcd_classify_ext(x) == kBcdClassError) {
    bcd_pack(x, &z->re);
    return bcd_exp_word(x);
  }
  return num_work_set_error(&z->re, ERR_MATH);
}

// Divides by the larger of |c| and |d| first: with p the larger divisor part
// and q the other, r = q/p, R and V the numerator parts over p.
uint16_t ratio_method(CplxWork* z, const BcdWork pa[4]) {
  BcdWork ac = pa[2], ad = pa[3];
  num_work_abs(&ac);
  num_work_abs(&ad);
  bool c_larger = num_work_cmp_reg(&ac, &ad) != kNumCmpLess;
  BcdExt a, b, c, d;
  bcd_unpack(&pa[0], &a);
  bcd_unpack(&pa[1], &b);
  bcd_unpack(&pa[2], &c);
  bcd_unpack(&pa[3], &d);
  const BcdExt& p = c_larger ? c : d;
  BcdExt r = c_larger ? d : c, R = c_larger ? a : b, V = c_larger ? b : a;
  ext_div(&r, &p);
  ext_div(&R, &p);
  ext_div(&V, &p);
  BcdExt den = r;
  ext_mul(&den, &r);
  BcdExt one = bcd_const_one;
  ext_add_alt(&den, &one);
  BcdExt re = r, im = r;
  ext_mul(&re, &V);
  ext_add_alt(&re, &R);  // R + rV
  ext_mul(&im, &R);
  ext_sub_alt(&im, &V);  // rR - V
  if (c_larger && bcd_classify_ext(&im) == kBcdClassFinite) bcd_negate(bcd_exp_ptr(&im));
  ext_div(&re, &den);
  if (!finite(&re)) return fail_part(z, &re);
  ext_div(&im, &den);
  if (!finite(&im)) return fail_part(z, &im);
  round_pack(&re, &z->re);
  round_pack(&im, &z->im);
  return 0;
}

}  // namespace

uint16_t cplx_work_div_ext(CplxWork* z, const CplxWork* w) {
  cplx_enter();
  BcdWork pa[4] = {z->re, z->im, w->re, w->im};
  for (int i = 0; i < 4; ++i) {
    num_work_to_plain(&pa[i]);
    if (uint16_t code = num_work_error_code(&pa[i])) {
      z->re = pa[i];  // the first failing part, in the order a, b, c, d
      return code;
    }
  }
  Scaled a = scaled(&pa[0]), b = scaled(&pa[1]), c = scaled(&pa[2]), d = scaled(&pa[3]);
  int e = c.e > d.e ? c.e : d.e;
  BcdExt n = product(c, c, e), d2 = product(d, d, e);
  ext_add_alt(&n, &d2);                            // (c^2 + d^2) 10^(-2e)
  BcdExt p = product(a, c, e), bd = product(b, d, e);
  ext_add_alt(&p, &bd);                            // (ac + bd) 10^(-2e)
  BcdExt q = product(b, c, e), ad = product(a, d, e);
  ext_sub_alt(&q, &ad);                            // (bc - ad) 10^(-2e)
  ext_div(&p, &n);
  ext_div(&q, &n);
  if (finite(&p) && finite(&q)) {
    round_pack(&p, &z->re);
    round_pack(&q, &z->im);
    return 0;
  }
  return ratio_method(z, pa);
}
