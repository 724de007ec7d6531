// Packing and unpacking surd forms c0*sqrt(r0)/d0 + c1*sqrt(r1)/d1: digit
// groups r0 c0 d0, a 0, r1 c1 d1 (3-2-2-0-3-2-2), the signs in T and O.
#include "firmware/number/exact/exact_arith.h"
#include "firmware/number/exact/exact_settings.h"
#include "firmware/number/exact/exact_util.h"
#include "firmware/number/text/num_text.h"
#include "registry/error_codes.h"

namespace {

// The denominator is 1, not 0, so that products and divisions over an empty term still work.
void term_zero(SurdTerm* t) {
  t->coefficient = exact_const(kExact0);
  t->radicand = exact_const(kExact0);
  t->denominator = exact_const(kExact1);
}

// The error value goes into term 0's coefficient, the place num_exact_surd_build checks first, so
// a failed split can be passed on as a pair. With no value at hand, an error value is made from
// the code.
uint16_t pair_error(SurdPair* out, const BcdWork* value, uint16_t code) {
  term_zero(&out->term[0]);
  term_zero(&out->term[1]);
  if (value) out->term[0].coefficient = *value;
  else num_work_set_error(&out->term[0].coefficient, code);
  return code;
}

bool is_one(const BcdWork* x) { return bcd_compare(x, &num_exact_constants[kExact1]) == kNumCmpEqual; }

// The rational pair 0 + c1/d1 as a fraction form or an integer.
uint16_t build_rational(const SurdTerm* t, BcdWork* out, int keep_unreduced) {
  // The sign field starts at 1 even for a negative coefficient; the minus is still in the
  // numerator here.
  MixedFraction f{1, exact_const(kExact0), t->coefficient, t->denominator};
  num_exact_frac_normalize(&f);
  // The carry is left out only when manual simplification is on and the caller asks for it, so
  // that a root such as 2/4 stays unreduced.
  if (!(exact_manual_simp() && keep_unreduced)) {
    uint16_t code = num_exact_frac_carry(&f);
    if (code) {
      *out = f.whole;
      return code;
    }
  }
  return num_exact_frac_build(&f, out);
}

// The limits match the digit groups: below 100 for coefficient and denominator, below 1000 for the
// radicand. A coefficient of 99 packs; 100 has exponent 2 and does not.
bool term_packs(const SurdTerm* t) {
  return num_work_exponent(&t->coefficient) < 2 && num_work_exponent(&t->radicand) < 3 &&
         num_work_exponent(&t->denominator) < 2;
}

// Appends the part as a zero-padded decimal of width characters.
bool append_padded(const BcdWork* part, int width, char* text, size_t cap) {
  // The digits hold magnitudes only; the sign is stored apart, in T or O.
  BcdWork v = *part;
  num_work_abs(&v);
  int32_t n = 0;
  char digits[12], padded[12];
  if (num_work_to_int32(&v, &n) != 0 || num_text_from_int(n, digits, sizeof digits) != 0) return false;
  if (num_text_pad_zeros(digits, padded, sizeof padded, width) != 0) return false;
  return num_text_append(padded, text, cap) == 0;
}

}  // namespace

// The rational value becomes term 1 with term 0 zero: 3/4 gives 0*sqrt(0)/1 + 3*sqrt(1)/4. A whole
// part is first folded into the numerator.
uint16_t num_exact_surd_from_frac(const BcdWork* value, SurdPair* out) {
  MixedFraction f;
  if (uint16_t code = num_exact_frac_split(value, &f)) return pair_error(out, &f.whole, code);
  term_zero(&out->term[0]);
  num_exact_frac_improper(&f);
  SurdTerm& t = out->term[1];
  t.coefficient = f.numerator;
  // A zero value takes radicand 0 like the zero term, which is how num_exact_terms_combine
  // recognises empty terms.
  t.radicand = exact_const(exact_is_zero(&f.numerator) ? kExact0 : kExact1);
  t.denominator = f.denominator;
  return 0;
}

// Errors are tested first, then rationals, then surds; any other kind ends as ERR_MATH.
uint16_t num_exact_surd_split(const BcdWork* value, SurdPair* out) {
  if (uint16_t code = num_work_error_code(value)) return pair_error(out, value, code);
  if (num_work_is_fraction_form(value) || num_work_is_integer(value)) return num_exact_surd_from_frac(value, out);
  if (!num_work_is_surd_form(value)) return pair_error(out, nullptr, ERR_MATH);
  for (int i = 0; i < 2; ++i) {
    int base = i * 8;  // term 1 starts at D9 (D8 is the 0)
    SurdTerm& t = out->term[i];
    exact_read_digits(value, base + 1, base + 3, &t.radicand);
    exact_read_digits(value, base + 4, base + 5, &t.coefficient);
    exact_read_digits(value, base + 6, base + 7, &t.denominator);
  }
  // 6 marks a negative term. T may also be 0, for a zero term 0, and needs no action here.
  if (exact_t(value) == 6) num_work_negate(&out->term[0].coefficient);
  if (exact_o(value) == 6) num_work_negate(&out->term[1].coefficient);
  return 0;
}

// Tries the narrowest form first: error, 0, rational, packed surd, and last a plain decimal. The
// terms should already be simplified, because a rational is recognised only by radicand 1 in term
// 1 beside a zero term 0.
uint16_t num_exact_surd_build(const SurdPair* in, BcdWork* out, int keep_unreduced) {
  const SurdTerm& t0 = in->term[0];
  const SurdTerm& t1 = in->term[1];
  if (uint16_t code = num_work_error_code(&t0.coefficient)) {
    *out = t0.coefficient;
    return code;
  }
  if (exact_is_zero(&t0.coefficient)) {
    if (exact_is_zero(&t1.coefficient)) {
      *out = exact_const(kExact0);
      return 0;
    }
    if (is_one(&t1.radicand)) return build_rational(&t1, out, keep_unreduced);
  }
  if (term_packs(&t0) && term_packs(&t1)) {
    char text[20] = "";
    bool ok = true;
    for (int i = 0; i < 2 && ok; ++i) {
      const SurdTerm& t = in->term[i];
      // Term 1's radicand is padded to 4 characters, not 3; the extra leading zero is the 0 at D8.
      // 1 - sqrt(2)/3 gives 0010101 and then 00020103.
      ok = append_padded(&t.radicand, i + 3, text, sizeof text) &&
           append_padded(&t.coefficient, 2, text, sizeof text) &&
           append_padded(&t.denominator, 2, text, sizeof text);
    }
    if (ok) {
      // T has three states because term 0 may be absent: 0 absent, 1 positive, 6 negative. For 1 -
      // sqrt(2)/3, T is 1 and O is 6.
      unsigned T = exact_is_zero(&t0.coefficient) ? 0 : exact_is_negative(&t0.coefficient) ? 6 : 1;
      unsigned O = exact_is_negative(&t1.coefficient) ? 6 : 1;
      exact_write_digits(out, text, static_cast<uint16_t>(T * 0x1000 + 0xB0 + O));
      return 0;
    }
  }
  // Terms too wide for their digit groups lose the exact form here but still return a value.
  return exact_pair_value(in, out);
}

// The steps stop at the first failure, so v1 may not have been computed; v0 is therefore looked at
// first when choosing the error to return.
uint16_t exact_pair_value(const SurdPair* in, BcdWork* out) {
  BcdWork v0, v1;
  uint16_t code = num_exact_term_value(&in->term[0], &v0);
  if (code == 0) code = num_exact_term_value(&in->term[1], &v1);
  if (code == 0) code = num_work_add_alt(&v0, &v1);
  // the error value of whichever step failed
  *out = (code == 0 || exact_is_error(&v0)) ? v0 : v1;
  return code;
}

// Writes the value as (a*sqrt(b) + c*sqrt(d)) / e. On failure only a is set, to the error value.
uint16_t num_exact_surd_display(const BcdWork* value, SurdDisplayParts* out) {
  SurdPair p;
  if (uint16_t code = num_exact_surd_split(value, &p)) {
    out->a = p.term[0].coefficient;
    return code;
  }
  const SurdTerm& t0 = p.term[0];
  const SurdTerm& t1 = p.term[1];
  // e is the least common multiple of the denominators: for 4 and 6, g is 2 and e is 24/2 = 12.
  BcdWork g = t0.denominator;
  uint16_t code = num_work_gcd_quiet(&g, &t1.denominator);
  BcdWork e = t0.denominator;
  if (code == 0) code = num_work_mul(&e, &t1.denominator);
  if (code == 0) code = num_work_div(&e, &g);
  // Each coefficient over the common denominator e.
  BcdWork c0 = t0.coefficient, c1 = t1.coefficient;
  // Each coefficient grows by the other denominator over g. With denominators 4 and 6, c0 = 1
  // becomes 6/2 = 3 and c1 = 1 becomes 4/2 = 2, both over 12.
  if (code == 0) code = num_work_mul(&c0, &t1.denominator);
  if (code == 0) code = num_work_div(&c0, &g);
  if (code == 0) code = num_work_mul(&c1, &t0.denominator);
  if (code == 0) code = num_work_div(&c1, &g);
  if (code) {
    num_work_set_error(&out->a, code);
    return code;
  }
  // A rational part leads. Otherwise term 1 leads, which also puts the only real term first when
  // term 0 is zero.
  bool rational_first = is_one(&t0.radicand);
  out->a = rational_first ? c0 : c1;
  out->b = rational_first ? t0.radicand : t1.radicand;
  out->c = rational_first ? c1 : c0;
  out->d = rational_first ? t1.radicand : t0.radicand;
  out->e = e;
  return 0;
}

// The result is written on failure too, since exact_pair_value takes the error value from it.
uint16_t num_exact_term_value(const SurdTerm* term, BcdWork* out) {
  BcdWork v = term->radicand;
  uint16_t code = num_work_sqrt(&v);
  if (code == 0) code = num_work_mul(&v, &term->coefficient);
  if (code == 0) code = num_work_div(&v, &term->denominator);
  *out = v;
  return code;
}

// Wider than term_packs: this is the 10^15 limit for exact integers between steps, while the digit
// groups are checked only when the form is built.
int num_exact_term_fits(const SurdTerm* term) {
  return num_work_exponent(&term->coefficient) <= 14 && num_work_exponent(&term->radicand) <= 14 &&
                 num_work_exponent(&term->denominator) <= 14
             ? 1
             : 0;
}
