// erf and erfc by rational Chebyshev approximations in three ranges of |x|,
// with the published coefficients.
#include "firmware/number/kernel/bcd_kernel.h"
#include "firmware/number/text/num_text.h"
#include "firmware/number/work/num_work.h"
#include "firmware/number/work/work_frame.h"
#include "firmware/statcalc/dist/dist_normal.h"
#include "firmware/statcalc/dist/normal/normal_consts.h"
#include "firmware/statcalc/dist/normal/normal_fine.h"

namespace {

#include "erf_coefficients.inc"

// The coefficients are held to all their published digits and the series
// run on the kernel's 23-digit form, the result rounded once: with 15-digit
// coefficients or 15-digit steps the last digit of erf and erfc was off by
// one or two (erf(1/sqrt2) ended ...085 instead of ...086).
struct ErfCoefficients {
  BcdExt a[5], b[4], c[9], d[8], p[6], q[5];
};

// Each coefficient comes as its 15-digit part and the rest.
template <size_t N>
void load(const char* const (&texts)[N][2], BcdExt (&out)[N]) {
  for (size_t i = 0; i < N; ++i) {
    BcdWork hi, lo;
    num_parse_text(texts[i][0], &hi);
    num_parse_text(texts[i][1], &lo);
    BcdExt rest;
    bcd_unpack(&hi, &out[i]);
    bcd_unpack(&lo, &rest);
    bcd_add(&out[i], &rest);
  }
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

BcdExt mul(BcdExt a, const BcdExt& b) {
  bcd_mul(&a, &b);
  return a;
}
BcdExt div(BcdExt a, const BcdExt& b) {
  bcd_div(&a, &b);
  return a;
}
BcdExt add(BcdExt a, const BcdExt& b) {
  bcd_add(&a, &b);
  return a;
}
BcdExt sub(BcdExt a, BcdExt b) {
  bcd_sub(&a, &b);
  return a;
}

BcdExt constant(int v) {
  BcdWork w;
  bcd_from_int32(v, &w);
  BcdExt x;
  bcd_unpack(&w, &x);
  return x;
}

const BcdExt& sqrt2() {
  static const BcdExt r = [] {
    BcdExt v = constant(2);
    bcd_sqrt(&v);
    return v;
  }();
  return r;
}

// num = top * s and den = s, then `rounds` times num = (num + k[i]) * s and
// den = (den + m[i]) * s: the shape of all three ranges.
void series(const BcdExt& top, const BcdExt* k, const BcdExt* m, int rounds, const BcdExt& s, BcdExt* num,
            BcdExt* den) {
  *num = mul(top, s);
  *den = s;
  for (int i = 0; i < rounds; ++i) {
    *num = mul(add(*num, k[i]), s);
    *den = mul(add(*den, m[i]), s);
  }
}

// e^(-y^2), y^2 formed directly.
BcdExt gauss(const BcdExt& y) {
  BcdExt e = mul(y, y);
  bcd_negate(&e.bytes[12]);
  bcd_exp(&e);
  return e;
}

bool below(const BcdExt& x, const BcdExt& limit) { return bcd_compare_ext(&x, &limit) == 2; }

}  // namespace

BcdExt normal_fine(const BcdWork& x) {
  BcdExt v;
  bcd_unpack(&x, &v);
  return v;
}

uint16_t normal_round(BcdExt v, BcdWork* out) { return work_finish(&v, out, true); }

BcdExt normal_over_sqrt2(const BcdExt& x) { return div(x, sqrt2()); }
BcdExt normal_times_sqrt2(const BcdExt& x) { return mul(x, sqrt2()); }

void dist_erf_fine(const BcdExt& x, int kind, BcdExt* out) {
  const ErfCoefficients& k = coefficients();
  static const BcdExt one = constant(1), two = constant(2), four = constant(4), sixteen = constant(16);
  static const BcdExt half = div(one, two);
  static const BcdExt inv_sqrt_pi = normal_fine(normal_consts().inv_sqrt_pi);
  BcdExt y = x;
  const bool negative = bcd_sign_ext(&x) == 2;
  if (negative) bcd_negate(&y.bytes[12]);
  BcdExt num, den;
  if (below(y, half)) {
    series(k.a[4], k.a, k.b, 3, mul(x, x), &num, &den);
    const BcdExt e = div(mul(x, add(num, k.a[3])), add(den, k.b[3]));
    *out = kind == 1 ? sub(one, e) : e;
    return;
  }
  BcdExt r;  // erfc(y); 0 from 16 on
  bcd_clear_ext(&r);
  if (below(y, four)) {
    series(k.c[8], k.c, k.d, 7, y, &num, &den);
    r = div(mul(gauss(y), add(num, k.c[7])), add(den, k.d[7]));
  } else if (below(y, sixteen)) {
    const BcdExt w = div(one, mul(y, y));
    series(k.p[5], k.p, k.q, 4, w, &num, &den);
    const BcdExt s = div(mul(w, add(num, k.p[4])), add(den, k.q[4]));
    r = div(mul(gauss(y), sub(inv_sqrt_pi, s)), y);
  }
  if (kind == 0)  // 1 - r, or r - 1 below zero
    *out = negative ? sub(r, one) : sub(one, r);
  else  // r, or 2 - r below zero
    *out = negative ? sub(two, r) : r;
}

BcdExt dist_erfcx_fine(const BcdExt& y) {
  const ErfCoefficients& k = coefficients();
  static const BcdExt one = constant(1), half = div(one, constant(2)), four = constant(4);
  static const BcdExt inv_sqrt_pi = normal_fine(normal_consts().inv_sqrt_pi);
  BcdExt num, den;
  if (below(y, half)) {  // (1 - erf y) e^(y^2): erf y stays below 0.53
    series(k.a[4], k.a, k.b, 3, mul(y, y), &num, &den);
    const BcdExt e = div(mul(y, add(num, k.a[3])), add(den, k.b[3]));
    BcdExt grow = mul(y, y);
    bcd_exp(&grow);
    return mul(sub(one, e), grow);
  }
  if (below(y, four)) {
    series(k.c[8], k.c, k.d, 7, y, &num, &den);
    return div(add(num, k.c[7]), add(den, k.d[7]));
  }
  const BcdExt w = div(one, mul(y, y));
  series(k.p[5], k.p, k.q, 4, w, &num, &den);
  return div(sub(inv_sqrt_pi, div(mul(w, add(num, k.p[4])), add(den, k.q[4]))), y);
}

uint16_t dist_erf(const BcdWork* x, int kind, BcdWork* out) {
  if (uint16_t code = num_work_error_code(x)) {
    *out = *x;
    return code;
  }
  BcdExt v;
  dist_erf_fine(normal_fine(*x), kind, &v);
  return normal_round(v, out);
}
