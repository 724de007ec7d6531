// Integer powers of surd forms by repeated multiplication, the denesting
// square root of a surd form, and the square root that every root takes
// while exact results are on.
#include <initializer_list>

#include "firmware/number/exact/exact_arith.h"
#include "firmware/number/exact/exact_fraction.h"
#include "firmware/number/exact/exact_settings.h"
#include "firmware/number/exact/exact_util.h"
#include "firmware/number/exact/surd_terms.h"
#include "registry/error_codes.h"

namespace {

constexpr int16_t kPowMaxCount = 32767;
constexpr int16_t kPowResultExponent = 7;   // integer results from 10^7 on leave the loop
constexpr int16_t kSqrtNumeratorExponent = 7;
constexpr int16_t kSqrtDenominatorExponent = 4;

bool is_one(const BcdWork* x) { return bcd_compare(x, &num_exact_constants[kExact1]) == kNumCmpEqual; }

// A result the power loop may go on with: an exact form, or an integer
// below 10^7.
bool pow_result_usable(const BcdWork* x) {
  int kind = num_work_kind(x);
  if (kind == kNumKindFraction || kind == kNumKindSurd || kind == kNumKindPi) return true;
  return num_work_is_integer(x) && num_work_exponent(x) < kPowResultExponent;
}

// The power's exact path: 0 and the result, 1 (break), or -1 for the fallback.
int surd_pow_loop(BcdWork* a, const BcdWork* b) {
  if (!num_work_is_surd_form(a) || !num_work_is_integer(b) || exact_is_zero(b)) return -1;
  BcdWork n = *b;
  num_work_abs(&n);
  int16_t count = 0;
  if (num_work_to_int16(&n, &count) != 0 || count >= kPowMaxCount) return -1;
  BcdWork base = *a;
  if (exact_is_negative(b)) {
    base = exact_const(kExact1);
    if (num_exact_div_frac(&base, a) != 0) return -1;
  }
  BcdWork result = exact_const(kExact1);
  for (int16_t i = 0; i < count; ++i) {
    if (num_exact_poll()) {
      num_work_set_error(a, ERR_BREAK);
      return 1;
    }
    if (num_exact_surd_mul(&result, &base) != 0 || !pow_result_usable(&result)) return -1;
  }
  *a = result;
  return 0;
}

// An integer part of a denested root: x / 2 as an integer, or false.
bool half_integer(BcdWork* x) {
  if (num_work_div(x, &num_exact_constants[kExact2]) != 0) return false;
  num_work_trim_digits(x);
  return num_work_is_integer(x) != 0;
}

// sqrt((p + q sqrt r) / L) = (sqrt((p + w)/2) +- sqrt((p - w)/2)) / (s L')
// with w = sqrt(p^2 - q^2 r) an integer. False when it does not denest.
bool surd_denest(BcdWork* x) {
  SurdPair pr;
  if (num_exact_surd_split(x, &pr) != 0) return false;
  const SurdTerm& t0 = pr.term[0];
  const SurdTerm& t1 = pr.term[1];
  if (!is_one(&t0.radicand) || exact_is_negative(&t0.coefficient)) return false;
  if (exact_is_zero(&t0.denominator) || exact_is_zero(&t1.denominator)) return false;
  BcdWork g = t0.denominator;
  if (num_work_gcd_quiet(&g, &t1.denominator) != 0) return false;
  BcdWork L = t0.denominator, p = t0.coefficient, q = t1.coefficient;
  uint16_t code = num_work_mul(&L, &t1.denominator);
  if (code == 0) code = num_work_div(&L, &g);
  if (code == 0) code = num_work_mul(&p, &t1.denominator);
  if (code == 0) code = num_work_div(&p, &g);
  if (code == 0) code = num_work_mul(&q, &t0.denominator);
  if (code == 0) code = num_work_div(&q, &g);
  if (code == 0 && num_work_is_odd(&q)) {
    for (BcdWork* v : {&p, &q, &L})
      if (code == 0) code = num_work_mul(v, &num_exact_constants[kExact2]);
  }
  BcdWork s = exact_const(kExact1);
  if (code == 0) code = num_exact_sqrt_simplify(&s, &L);
  if (code == 0 && !is_one(&L)) {
    // The denominator is s times L'.
    for (BcdWork* v : {&s, &p, &q})
      if (code == 0) code = num_work_mul(v, &L);
  }
  BcdWork p2 = p, q2 = q;
  if (code == 0) code = num_exact_mul(&p2, &p);
  if (code == 0) code = num_exact_mul(&q2, &q);
  if (code == 0) code = num_work_mul(&q2, &t1.radicand);
  for (const BcdWork* v : {&L, &p, &q, &s, &p2, &q2})
    if (code == 0 && !exact_int_exact(v)) code = ERR_MATH;
  if (code == 0) code = num_work_sub(&p2, &q2);
  if (code != 0 || exact_is_negative(&p2) || num_work_sqrt(&p2) != 0) return false;
  BcdWork w = p2;
  num_work_trim_digits(&w);
  if (!num_work_is_integer(&w)) return false;
  BcdWork plus = p, minus = p;
  if (num_work_add(&plus, &w) != 0 || num_work_sub(&minus, &w) != 0) return false;
  if (!half_integer(&plus) || !half_integer(&minus)) return false;
  SurdPair out{{{exact_const(kExact1), plus, s}, {exact_const(kExact1), minus, s}}};
  if (exact_is_negative(&q)) num_work_negate(&out.term[1].coefficient);
  if (num_exact_terms_normalize(&out) != 0) return false;
  return num_exact_surd_build(&out, x, 0) == 0;
}

// The root of a fraction form or integer x (n/d in term 1 of its pair).
bool sqrt_rational(BcdWork* x) {
  SurdPair pr;
  if (num_exact_surd_from_frac(x, &pr) != 0) return false;
  SurdTerm& t = pr.term[1];
  if (num_work_exponent(&t.coefficient) >= kSqrtNumeratorExponent ||
      num_work_exponent(&t.denominator) >= kSqrtDenominatorExponent)
    return false;
  if (exact_manual_simp()) {
    BcdWork rn = t.coefficient, rd = t.denominator;
    num_work_sqrt(&rn);
    num_work_sqrt(&rd);
    num_work_trim_digits(&rn);
    num_work_trim_digits(&rd);
    if (num_work_is_integer(&rn) && num_work_is_integer(&rd)) {
      // sqrt(4/16) stays 2/4
      t = SurdTerm{rn, exact_const(kExact1), rd};
      return num_exact_surd_build(&pr, x, num_work_is_fraction_form(x)) == 0;
    }
  }
  BcdWork nd = t.coefficient;
  if (num_work_mul(&nd, &t.denominator) != 0) return false;
  t.coefficient = exact_const(kExact1);
  t.radicand = nd;
  if (num_exact_terms_normalize(&pr) != 0) return false;
  return num_exact_surd_build(&pr, x, 0) == 0;
}

}  // namespace

uint16_t num_exact_surd_pow(BcdWork* a, const BcdWork* b) {
  const BcdWork a0 = *a, b0 = *b;
  int r = surd_pow_loop(a, &b0);
  if (r >= 0) return r ? ERR_BREAK : 0;
  *a = a0;
  BcdWork pb = b0;
  num_exact_to_plain_sp(a);
  num_exact_to_plain_sp(&pb);
  return exact_fraction_or_plain_pow(a, &pb);
}

uint16_t num_exact_surd_sqrt(BcdWork* x) {
  const BcdWork x0 = *x;
  if (num_work_is_surd_form(x) && surd_denest(x)) return 0;
  *x = x0;
  return exact_sqrt_plain_kinds(x);
}

uint16_t num_exact_sqrt_exact(BcdWork* x) {
  if (num_work_sign_plain(x) != kNumCmpLess) {
    if (uint16_t code = num_exact_to_fraction(x, &num_exact_constants[kExact0])) return code;
    if (num_work_is_surd_form(x)) return num_exact_surd_sqrt(x);
    const BcdWork x1 = *x;
    if ((num_work_is_fraction_form(x) || num_work_is_integer(x)) && sqrt_rational(x)) return 0;
    *x = x1;
  }
  return exact_sqrt_plain_kinds(x);
}
