// Stands in for the normal distribution's cores until they are built: the
// density, the cumulative core and erf/erfc (rational approximations,
// coefficients to 15 digits), on the working form; the inverse answers 23.
// Mode 1 runs the list loops.
#include <initializer_list>

#include "firmware/number/kernel/bcd_kernel.h"
#include "firmware/number/text/num_text.h"
#include "firmware/number/work/num_work.h"
#include "firmware/statcalc/dist/dist_list_loops.h"
#include "firmware/statcalc/dist/dist_normal.h"

namespace {

// Coefficients of the three ranges of dist_erf: a/b below 0.5, c/d from there to 4, p/q from 4 to
// 16. In a, c and p the last entry is the leading numerator coefficient, which series takes as
// top, and the one before it is the constant term. The denominators have an implied leading 1.
// Reordering a table therefore breaks the index arithmetic in dist_erf.
struct Coefficients {
  BcdWork a[5], b[4], c[9], d[8], p[6], q[5];
  BcdWork half, one, two, sixteen, sqrt2, inv_sqrt_pi;
};

void parse_all(const char* const* texts, BcdWork* out, int n) {
  for (int i = 0; i < n; ++i) num_parse_text(texts[i], &out[i]);
}

// The texts are parsed on the first call and the same object is handed out afterwards.
const Coefficients& coefficients() {
  static const Coefficients k = [] {
    static const char* const a[] = {"3.16112374387057", "113.864154151050", "377.485237685302", "3209.37758913847",
                                    "0.185777706184603"};
    static const char* const b[] = {"23.6012909523441", "244.024637934444", "1282.61652607737", "2844.23683343917"};
    static const char* const c[] = {"0.564188496988670", "8.88314979438838", "66.1191906371416",
                                    "298.635138197400",  "881.952221241769", "1712.04761263407",
                                    "2051.07837782607",  "1230.33935479800", "2.15311535474404E-8"};
    static const char* const d[] = {"15.7449261107098", "117.693950891312", "537.181101862010", "1621.38957456669",
                                    "3290.79923573346", "4362.61909014325", "3439.36767414372", "1230.33935480375"};
    static const char* const p[] = {"0.305326634961232", "0.360344899949804",   "0.125781726111229",
                                    "0.0160837851487423", "6.58749161529838E-4", "0.0163153871373021"};
    static const char* const q[] = {"2.56852019228982", "1.87295284992347", "0.527905102951428", "0.0605183413124413",
                                    "0.00233520497626869"};
    Coefficients c0;
    parse_all(a, c0.a, 5);
    parse_all(b, c0.b, 4);
    parse_all(c, c0.c, 9);
    parse_all(d, c0.d, 8);
    parse_all(p, c0.p, 6);
    parse_all(q, c0.q, 5);
    num_parse_text("0.5", &c0.half);
    num_parse_text("1", &c0.one);
    num_parse_text("2", &c0.two);
    num_parse_text("16", &c0.sixteen);
    num_parse_text("1.41421356237310", &c0.sqrt2);
    num_parse_text("0.564189583547756", &c0.inv_sqrt_pi);
    return c0;
  }();
  return k;
}

bool is_negative(const BcdWork* x) { return num_work_sign(x) == kNumCmpLess; }

// num = (...((top * s + k0) * s + k1) ...) * s; den alike; the shape shared by
// the three ranges.
void series(const BcdWork* top, const BcdWork* k, const BcdWork* m, int rounds, const BcdWork* s, BcdWork* num,
            BcdWork* den) {
  *num = *top;
  num_work_mul(num, s);
  *den = *s;
  // Each round adds one coefficient and multiplies by s, so both results still lack their constant
  // term, which the caller adds. With 3 rounds and the a table, num is (((a4 s + a0) s + a1) s +
  // a2) s and a3 follows outside.
  for (int i = 0; i < rounds; ++i) {
    num_work_add(num, &k[i]);
    num_work_mul(num, s);
    num_work_add(den, &m[i]);
    num_work_mul(den, s);
  }
}

// e^(-y^2)
BcdWork gauss(const BcdWork* y) {
  BcdWork e = *y;
  num_work_mul(&e, y);
  num_work_negate(&e);
  num_work_exp(&e);
  return e;
}

// Tidy the digits and make a non-finite result an error value in place.
uint16_t check_result(BcdWork* x) {
  num_work_trim_digits(x);
  // An error already carried by the value keeps its own code; infinities then become 15 and other
  // non-finite classes kNumErrMath.
  if (uint16_t code = num_work_error_code(x)) return code;
  int cls = bcd_classify(x);
  if (cls == kBcdClassPlusInf || cls == kBcdClassMinusInf) return num_work_set_error(x, 15);
  if (cls != kBcdClassFinite) return num_work_set_error(x, kNumErrMath);
  return 0;
}

// Error code of an input, 62 for one that is not a finite number, else 0.
uint16_t check_input(const BcdWork* x) {
  if (uint16_t code = num_work_error_code(x)) return code;
  return bcd_classify(x) == kBcdClassFinite ? 0 : kDistErrInvalidType;
}

}  // namespace

// Gives erf(x) for kind 0 and erfc(x) for kind 1. Below 0.5 in magnitude erf is computed directly;
// from there on erfc(|x|) is computed and the sign of x is folded in at the end, so a small tail
// is not formed as a difference from 1.
uint16_t dist_erf(const BcdWork* x, int kind, BcdWork* out) {
  const Coefficients& k = coefficients();
  if (uint16_t code = num_work_error_code(x)) {
    *out = *x;
    return code;
  }
  BcdWork y = *x, num, den;
  num_work_abs(&y);
  // Here erf(x) = x R(x^2), so the factor x supplies the sign. Taking erfc as 1 - erf loses
  // little, since erf stays below about 0.52 in this range.
  if (num_work_cmp_reg(&y, &k.half) == kNumCmpLess) {
    BcdWork s = *x;
    num_work_mul(&s, x);
    series(&k.a[4], k.a, k.b, 3, &s, &num, &den);
    num_work_add(&num, &k.a[3]);
    num_work_add(&den, &k.b[3]);
    *out = *x;
    num_work_mul(out, &num);
    num_work_div(out, &den);
    if (kind == 1) {
      BcdWork one = k.one;
      num_work_sub(&one, out);
      *out = one;
    }
    return num_work_error_code(out);
  }
  BcdWork r{};  // erfc(y); zero from 16 on
  BcdWork four;
  num_work_set_small16(&four, 4);
  if (num_work_cmp_reg(&y, &four) == kNumCmpLess) {
    // From 0.5 up to 4 the fraction is in y itself and e^(-y^2) carries the steep decay.
    series(&k.c[8], k.c, k.d, 7, &y, &num, &den);
    num_work_add(&num, &k.c[7]);
    num_work_add(&den, &k.d[7]);
    r = gauss(&y);
    num_work_mul(&r, &num);
    num_work_div(&r, &den);
  } else if (num_work_cmp_reg(&y, &k.sixteen) == kNumCmpLess) {
    // From 4 up to 16, with w = 1/y^2, erfc(y) = e^(-y^2) / y (1/sqrt(pi) - w P(w)/Q(w)).
    BcdWork w = y;
    num_work_mul(&w, &y);
    num_work_recip(&w);
    series(&k.p[5], k.p, k.q, 4, &w, &num, &den);
    num_work_add(&num, &k.p[4]);
    num_work_add(&den, &k.q[4]);
    BcdWork s = w;
    num_work_mul(&s, &num);
    num_work_div(&s, &den);
    BcdWork t = k.inv_sqrt_pi;
    num_work_sub(&t, &s);
    r = gauss(&y);
    num_work_mul(&r, &t);
    num_work_div(&r, &y);
  }
  // r is erfc(|x|), so erf is 1 - r, or r - 1 for a negative x, and erfc is r, or 2 - r. At |x| =
  // 16 and beyond r is 0, which gives exactly 1 or -1 for erf and 0 or 2 for erfc.
  bool neg = is_negative(x);
  if (kind == 0) {
    BcdWork v = neg ? r : k.one;
    num_work_sub(&v, neg ? &k.one : &r);
    *out = v;
  } else if (neg) {
    BcdWork v = k.two;
    num_work_sub(&v, &r);
    *out = v;
  } else {
    *out = r;
  }
  return num_work_error_code(out);
}

// Standardises both bounds into z_low and z_up, then forms p as half the difference of erf at
// z/sqrt(2). Outside mode 1 the inputs are checked first, and the z values are stored before p, so
// a failure in p leaves them filled in.
uint16_t dist_normal_cd_core(uint16_t mode, NormWork* w) {
  if (mode == 1) return dist_normcd_list(w);
  const Coefficients& k = coefficients();
  for (const BcdWork* in : {&w->sigma, &w->mu})
    if (uint16_t code = check_input(in)) return code;
  if (num_work_sign(&w->sigma) != kNumCmpGreater) return kNumErrDomain;  // sigma <= 0
  // The bounds are tested here for error values alone; a standardised bound that is not finite is
  // stopped by check_result below.
  for (const BcdWork* in : {&w->lower, &w->upper})
    if (uint16_t code = num_work_error_code(in)) return code;
  // Equal bounds pass and end with p = 0.
  if (num_work_cmp_reg(&w->upper, &w->lower) == kNumCmpLess) return kDistErrBounds;

  // Standardise; from sigma 1 on, divide first so that nothing overflows.
  BcdWork lo = w->lower, up = w->upper;
  // Below sigma 1 a division enlarges its operand, so the difference is taken first: sigma 0.5, mu
  // 10 and lower 11 give 1 / 0.5 = 2.
  if (num_work_cmp_reg(&w->sigma, &k.one) == kNumCmpLess) {
    num_work_sub(&lo, &w->mu);
    num_work_div(&lo, &w->sigma);
    num_work_sub(&up, &w->mu);
    num_work_div(&up, &w->sigma);
  } else {
    BcdWork m = w->mu;
    num_work_div(&m, &w->sigma);
    num_work_div(&lo, &w->sigma);
    num_work_sub(&lo, &m);
    num_work_div(&up, &w->sigma);
    num_work_sub(&up, &m);
  }
  BcdWork p{};
  w->z_low = lo;
  w->z_up = up;
  // Trims the stored copies; lo and up keep their untrimmed digits for the probability.
  if (uint16_t code = check_result(&w->z_low)) return code;
  if (uint16_t code = check_result(&w->z_up)) return code;

  BcdWork a = lo, b = up;
  // On this scale the cut-off of 16 corresponds to a z of about 22.6.
  num_work_div(&a, &k.sqrt2);
  num_work_div(&b, &k.sqrt2);
  BcdWork minus16 = k.sixteen;
  num_work_negate(&minus16);
  bool equal = num_work_cmp_reg(&lo, &up) == kNumCmpEqual;
  // The whole interval lies beyond 16 on one side, where both tails count as 0, so p keeps its
  // initial zero.
  bool none = num_work_cmp_reg(&b, &minus16) == kNumCmpLess || num_work_cmp_reg(&a, &k.sixteen) == kNumCmpGreater;
  if (!equal && !none) {
    // Where each bound lies: 0 up to -16, 1 below -0.5, 2 within 0.5, 3 above
    // 0.5 and below 16, 4 from 16 on; E is erf of a middle bound, C erfc of
    // the absolute value of an outer one.
    auto place = [&](const BcdWork* v, BcdWork* f) {
      BcdWork mag = *v;
      num_work_abs(&mag);
      bool neg = is_negative(v);
      // A magnitude of exactly 0.5 counts as a middle bound and stores a signed erf; the outer
      // places store erfc of the magnitude, which is 0 for places 0 and 4.
      if (num_work_cmp_reg(&mag, &k.half) != kNumCmpGreater) {
        dist_erf(v, 0, f);
        return 2;
      }
      dist_erf(&mag, 1, f);
      if (num_work_cmp_reg(&mag, &k.sixteen) != kNumCmpLess) return neg ? 0 : 4;
      return neg ? 1 : 3;
    };
    BcdWork fa, fb;
    int pa = place(&a, &fa), pb = place(&b, &fb);
    BcdWork t;
    auto sum = [](BcdWork x, const BcdWork& y) { num_work_add(&x, &y); return x; };
    auto diff = [](BcdWork x, const BcdWork& y) { num_work_sub(&x, &y); return x; };
    // t is erf(b) - erf(a), rewritten for each pair of places from erf(v) = 1 - C above and C - 1
    // below. Since the upper bound is not less than the lower, pb is at least pa and the other
    // pairs need no branch. When both bounds are outer on the same side, the two small tails are
    // subtracted directly: a = 3 and b = 4 give 2.209E-5 - 1.54E-8, where 1 - C would have cost
    // digits.
    if (pa == 0) {
      t = pb <= 1 ? fb : pb == 2 ? sum(k.one, fb) : pb == 3 ? diff(k.two, fb) : k.two;
    } else if (pa == 1) {
      // For a = -1 and b = 1 both tails are 0.1573, so t = 2 - 0.3146 = 1.6854 and p = 0.8427.
      t = pb == 1 ? diff(fb, fa) : pb == 2 ? sum(k.one, diff(fb, fa)) : pb == 3 ? diff(k.two, sum(fb, fa))
                                                                           : diff(k.two, fa);
    } else if (pa == 2) {
      t = pb == 2 ? diff(fb, fa) : pb == 3 ? diff(k.one, sum(fb, fa)) : diff(k.one, fa);
    } else {
      t = pb == 3 ? diff(fa, fb) : fa;
    }
    p = t;
    num_work_mul(&p, &k.half);
  }
  w->p = p;
  // Whatever code the check finds, the caller gets kNumErrMath.
  if (check_result(&w->p)) return kNumErrMath;
  BcdWork mag = w->p;
  num_work_abs(&mag);
  if (num_work_cmp_reg(&mag, &k.one) == kNumCmpGreater) return kNumErrMath;
  return 0;
}

uint16_t dist_normal_pd_core(uint16_t mode, NormWork* w) {
  if (mode == 1) return dist_normpd_list(w);
  const Coefficients& k = coefficients();
  for (const BcdWork* in : {&w->x, &w->sigma, &w->mu})
    if (uint16_t code = check_input(in)) return code;
  if (num_work_sign(&w->sigma) != kNumCmpGreater) return kNumErrDomain;  // sigma <= 0
  // Far from the mean the density is 0; the distance is formed so that it
  // cannot overflow.
  BcdWork d = w->x, m = w->mu, limit;
  num_parse_text("1E50", &limit);
  // Halving keeps the difference of two huge values of opposite sign in range. For sigma below 16
  // the limit is thus met at |x - mu| = 2E50; otherwise it is 1E50 standard deviations.
  if (num_work_cmp_reg(&w->sigma, &k.sixteen) == kNumCmpLess) {
    num_work_mul(&d, &k.half);
    num_work_mul(&m, &k.half);
  } else {
    num_work_div(&d, &w->sigma);
    num_work_div(&m, &w->sigma);
  }
  num_work_sub(&d, &m);
  num_work_abs(&d);
  if (num_work_cmp_reg(&d, &limit) == kNumCmpGreater) {
    num_work_set_small16(&w->density, 0);
    return 0;
  }
  // z = (x - mu) / (sigma sqrt 2); density e^(-z^2) / (sigma sqrt(2 pi)).
  BcdWork z = w->x, scale = w->sigma;
  num_work_sub(&z, &w->mu);
  // scale = sigma sqrt(2) serves twice, as the divisor inside the exponent and in the final
  // normalisation. For x = mu and sigma = 1 the result is 0.5642 / 1.4142 = 0.3989.
  num_work_mul(&scale, &k.sqrt2);
  num_work_div(&z, &scale);
  num_work_pow(&z, &k.two);
  num_work_negate(&z);
  num_work_exp(&z);
  num_work_mul(&z, &k.inv_sqrt_pi);
  // Returns before density is written, so a failed division leaves the previous density in place.
  if (uint16_t code = num_work_div(&z, &scale)) return code;
  w->density = z;
  return 0;
}

uint16_t dist_inv_normal_core(uint16_t mode, NormWork* w, const BcdWork*, int) {
  if (mode == 1) return dist_invnormcd_list(w);
  return 23;
}
