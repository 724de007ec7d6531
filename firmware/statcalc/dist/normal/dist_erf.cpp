// erf and erfc by rational Chebyshev approximations in three ranges of |x|,
// with the published coefficients rounded to 15 digits.
#include "firmware/number/text/num_text.h"
#include "firmware/number/work/num_work.h"
#include "firmware/statcalc/dist/dist_normal.h"
#include "firmware/statcalc/dist/normal/normal_consts.h"

namespace {

#include "erf_coefficients.inc"

struct ErfCoefficients {
  BcdWork a[5], b[4], c[9], d[8], p[6], q[5];
};

template <size_t N>
void load(const char* const (&texts)[N], BcdWork (&out)[N]) {
  for (size_t i = 0; i < N; ++i) num_parse_text(texts[i], &out[i]);
}

const ErfCoefficients& coefficients() {
  static const ErfCoefficients k = [] {
    ErfCoefficients c;
    load(kErfA, c.a);
    load(kErfB, c.b);
    load(kErfC, c.c);
    load(kErfD, c.d);
    load(kErfP, c.p);
    load(kErfQ, c.q);
    return c;
  }();
  return k;
}

// num = top * s and den = s, then `rounds` times num = (num + k[i]) * s and
// den = (den + m[i]) * s: the shape of all three ranges.
void series(const BcdWork& top, const BcdWork* k, const BcdWork* m, int rounds, const BcdWork& s, BcdWork* num,
            BcdWork* den) {
  *num = top;
  num_work_mul(num, &s);
  *den = s;
  for (int i = 0; i < rounds; ++i) {
    num_work_add(num, &k[i]);
    num_work_mul(num, &s);
    num_work_add(den, &m[i]);
    num_work_mul(den, &s);
  }
}

// e^(-y^2), y^2 formed directly.
BcdWork gauss(const BcdWork& y) {
  BcdWork e = y;
  num_work_mul(&e, &y);
  num_work_negate(&e);
  num_work_exp(&e);
  return e;
}

}  // namespace

uint16_t dist_erf(const BcdWork* x, int kind, BcdWork* out) {
  const ErfCoefficients& k = coefficients();
  const NormalConsts& n = normal_consts();
  if (uint16_t code = num_work_error_code(x)) {
    *out = *x;
    return code;
  }
  BcdWork y = *x, num, den;
  num_work_abs(&y);
  if (num_work_cmp_reg(&y, &n.half) == kNumCmpLess) {
    BcdWork s = *x;
    num_work_mul(&s, x);
    series(k.a[4], k.a, k.b, 3, s, &num, &den);
    num_work_add(&num, &k.a[3]);
    num_work_add(&den, &k.b[3]);
    BcdWork e = *x;
    num_work_mul(&e, &num);
    num_work_div(&e, &den);
    if (kind == 1) {
      BcdWork c = n.one;
      num_work_sub(&c, &e);
      e = c;
    }
    *out = e;
    return num_work_error_code(out);
  }
  BcdWork r{};  // erfc(y); 0 from 16 on
  if (num_work_cmp_reg(&y, &n.four) == kNumCmpLess) {
    series(k.c[8], k.c, k.d, 7, y, &num, &den);
    num_work_add(&num, &k.c[7]);
    num_work_add(&den, &k.d[7]);
    r = gauss(y);
    num_work_mul(&r, &num);
    num_work_div(&r, &den);
  } else if (num_work_cmp_reg(&y, &n.sixteen) == kNumCmpLess) {
    BcdWork w = y;
    num_work_mul(&w, &y);
    num_work_recip(&w);
    series(k.p[5], k.p, k.q, 4, w, &num, &den);
    num_work_add(&num, &k.p[4]);
    num_work_add(&den, &k.q[4]);
    BcdWork s = w;
    num_work_mul(&s, &num);
    num_work_div(&s, &den);
    BcdWork t = n.inv_sqrt_pi;
    num_work_sub(&t, &s);
    r = gauss(y);
    num_work_mul(&r, &t);
    num_work_div(&r, &y);
  }
  const bool negative = normal_negative(x);
  BcdWork v;
  if (kind == 0) {  // 1 - r, or r - 1 below zero
    v = negative ? r : n.one;
    num_work_sub(&v, negative ? &n.one : &r);
  } else if (negative) {  // 2 - r
    v = n.two;
    num_work_sub(&v, &r);
  } else {
    v = r;
  }
  *out = v;
  return num_work_error_code(out);
}
