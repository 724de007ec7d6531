// Exact results as 2-D text. The numbers of an exact form are integers and
// are written as their digits: the display mode's decimals or exponents
// would be wrong inside a fraction or a radical.
#include "firmware/expr/mathio/result/result_exact.h"

#include <cstring>

#include "firmware/format/digits/fmt_digits.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/number/exact/exact_arith.h"
#include "firmware/number/exact/exact_forms.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/number/work/num_work.h"
#include "firmware/screen/calcstring/calc_string.h"

namespace {
constexpr int kIntegerDigits = 15;

// (a sqrt(b) + c sqrt(d)) / e with integers; a fraction has b = d = 1, c = 0.
struct ExactSum {
  BcdWork a, b, c, d, e;
};

const BcdWork& one() { return num_exact_constants[kExact1]; }
bool is_zero(const BcdWork& x) { return num_work_nonzero(&x) == kNumCmpEqual; }
bool is_one(const char* text) { return str_compare(text, "1") == 0; }

// The digits of an integer of up to 15 digits, without its sign; false for
// any other number.
bool integer_text(const BcdWork& x, char* text, bool* negative) {
  BcdReal stored;
  num_from_work(&x, &stored);
  FmtDigits d;
  if (fmt_unpack_digits(stored.bytes, &d) != 0 || d.exponent == kFmtFractionExponent) return false;
  bool zero = true;
  for (uint8_t digit : d.digits) zero = zero && digit == 0;
  *negative = !zero && d.sign < 0;
  if (zero) {
    std::strcpy(text, "0");  // ascii
    return true;
  }
  if (d.exponent < 0 || d.exponent >= kIntegerDigits) return false;
  for (int i = d.exponent + 1; i < kIntegerDigits; ++i)
    if (d.digits[i]) return false;
  fmt_digit_text(0, d.exponent + 1, text, &d);
  return true;
}

// whole * denominator + numerator of a fraction, its sign applied.
bool improper_numerator(const MixedFraction& f, BcdWork* out) {
  *out = f.whole;
  if (num_work_mul(out, &f.denominator) || num_work_add(out, &f.numerator)) return false;
  if (f.sign < 0) num_work_negate(out);
  return true;
}

void open_fraction(MathResultWriter* w) {
  w->put(kResultFraction);
  w->put(kResultStackOpen);
  w->put(kResultBoxOpen);
}

void close_fraction(MathResultWriter* w, const char* denominator) {
  w->put(kResultBoxClose);
  w->put_box(denominator);
  w->put(kResultStackClose);
}

// One term c sqrt(r): (-) for a negative coefficient, "+" before a later
// term; the coefficient unless it is 1 before a radical or before i; the
// radical unless r is 1.
bool put_term(MathResultWriter* w, const BcdWork& c, const BcdWork& r, bool first, bool before_i) {
  char ct[kFmtTextSize], rt[kFmtTextSize];
  bool negative = false, unused = false;
  if (!integer_text(c, ct, &negative) || !integer_text(r, rt, &unused)) return false;
  if (negative)
    w->put(kResultNegative);
  else if (!first)
    w->put(kResultPlus);
  const bool rational = is_one(rt);
  if (!is_one(ct) || (rational && !before_i)) w->put(ct);
  if (rational) return true;
  w->put(kResultSqrt);
  w->put(kResultStackOpen);
  w->put_box(rt);
  w->put(kResultStackClose);
  return true;
}

// The nonzero terms of s, each coefficient times k; *first is cleared once
// a term is written.
bool put_terms(MathResultWriter* w, const ExactSum& s, const BcdWork& k, bool* first, bool before_i) {
  const BcdWork* terms[2][2] = {{&s.a, &s.b}, {&s.c, &s.d}};
  for (const auto& term : terms) {
    if (is_zero(*term[0])) continue;
    BcdWork c = *term[0];
    if (num_work_mul(&c, &k) || !put_term(w, c, *term[1], *first, before_i)) return false;
    *first = false;
  }
  return true;
}

bool is_sum_form(const BcdReal& x) { return num_is_fraction(&x) || num_is_surd(&x); }

bool exact_sum(const BcdReal& x, ExactSum* s) {
  BcdWork w;
  num_to_work_exact(&x, &w);
  if (num_is_surd(&x)) {
    SurdDisplayParts p;
    if (num_exact_surd_display(&w, &p)) return false;
    *s = {p.a, p.b, p.c, p.d, p.e};
    return true;
  }
  MixedFraction f;
  if (!num_is_fraction(&x) || num_exact_frac_split(&w, &f) || !improper_numerator(f, &s->a)) return false;
  s->b = s->d = one();
  s->c = num_exact_constants[kExact0];
  s->e = f.denominator;
  return true;
}

// A surd: its terms, over the denominator when that is not 1.
bool put_surd(MathResultWriter* w, const BcdReal& x) {
  ExactSum s;
  char et[kFmtTextSize];
  bool negative = false;
  if (!exact_sum(x, &s) || !integer_text(s.e, et, &negative)) return false;
  const bool over = !is_one(et);
  if (over) open_fraction(w);
  bool first = true;
  if (!put_terms(w, s, one(), &first, false)) return false;
  if (over) close_fraction(w, et);
  return true;
}

// A fraction: (-) in front of a stacked fraction, or of a mixed fraction
// when that setting is on and there is a whole part.
bool put_fraction(MathResultWriter* w, const BcdReal& x) {
  BcdReal value = x;
  if (g_setup_record[SETUP_SIMP_STATE]) num_to_improper(&x, &value);
  BcdWork work;
  num_to_work_exact(&value, &work);
  MixedFraction f;
  if (num_exact_frac_split(&work, &f)) return false;
  char wt[kFmtTextSize], nt[kFmtTextSize], dt[kFmtTextSize];
  bool unused = false;
  const bool mixed = g_setup_record[SETUP_FRACTION] == 1 && !is_zero(f.whole);
  BcdWork numerator = f.numerator;
  if (!mixed) {
    MixedFraction magnitude = f;
    magnitude.sign = 1;
    if (!improper_numerator(magnitude, &numerator)) return false;
  }
  if (!integer_text(f.whole, wt, &unused) || !integer_text(numerator, nt, &unused) ||
      !integer_text(f.denominator, dt, &unused))
    return false;
  if (f.sign < 0) w->put(kResultNegative);
  if (mixed) {
    w->put_code(kResultMixedFraction);
    w->put(kResultMixedMark);
    w->put(kResultStackOpen);
    w->put_box(wt);
  } else {
    w->put(kResultFraction);
    w->put(kResultStackOpen);
  }
  w->put_box(nt);
  w->put_box(dt);
  w->put(kResultStackClose);
  return true;
}

// A multiple of pi: k pi, or a fraction with n pi over d; a coefficient 1 is
// left out.
bool put_pi(MathResultWriter* w, const BcdReal& x) {
  BcdWork c;
  num_to_work_exact(&x, &c);
  if (num_exact_pi_coef(&c)) return false;
  char nt[kFmtTextSize], dt[kFmtTextSize];
  bool negative = false, unused = false;
  const bool over = num_work_is_fraction_form(&c);
  if (over) {
    MixedFraction f;
    BcdWork numerator;
    if (num_exact_frac_split(&c, &f) || !improper_numerator(f, &numerator) || !integer_text(numerator, nt, &negative) ||
        !integer_text(f.denominator, dt, &unused))
      return false;
  } else if (!integer_text(c, nt, &negative)) {
    return false;
  }
  if (negative) w->put(kResultNegative);
  if (over) open_fraction(w);
  if (!is_one(nt)) w->put(nt);
  w->put(kResultPi);
  if (over) close_fraction(w, dt);
  return true;
}
}  // namespace

bool result_is_exact(const BcdReal& x) { return is_sum_form(x) || num_is_pi_form(&x); }

bool result_put_exact(MathResultWriter* w, const BcdReal& x) {
  const int mark = w->mark();
  bool built = false;
  if (num_is_fraction(&x))
    built = put_fraction(w, x);
  else if (num_is_surd(&x))
    built = put_surd(w, x);
  else if (num_is_pi_form(&x))
    built = put_pi(w, x);
  if (!built) w->back_to(mark);
  return built;
}

bool result_put_exact_complex(MathResultWriter* w, const BcdReal& re, const BcdReal& im) {
  ExactSum r, i;
  if (!is_sum_form(re) || !is_sum_form(im) || !exact_sum(re, &r) || !exact_sum(im, &i)) return false;
  // The common denominator e = lcm; each part's terms are scaled up to it.
  BcdWork g = r.e, kr = i.e, ki = r.e;
  if (num_work_gcd_quiet(&g, &i.e) || num_work_div(&kr, &g) || num_work_div(&ki, &g)) return false;
  BcdWork e = r.e;
  char et[kFmtTextSize];
  bool unused = false;
  if (num_work_mul(&e, &kr) || !integer_text(e, et, &unused)) return false;
  const int mark = w->mark();
  const bool over = !is_one(et);
  if (over) open_fraction(w);
  bool first = true;
  bool built = put_terms(w, r, kr, &first, false);
  if (built && !is_zero(i.a) && !is_zero(i.c)) {
    // Two imaginary terms: bracketed, with i after the bracket.
    if (!first) w->put(kResultPlus);
    w->put('(');
    bool inner_first = true;
    built = put_terms(w, i, ki, &inner_first, false);
    w->put(')');
  } else if (built) {
    built = put_terms(w, i, ki, &first, true);
  }
  if (built) w->put_code(kResultImaginary);
  if (built && over) close_fraction(w, et);
  if (!built) w->back_to(mark);
  return built;
}
