// Reading and writing the value text of exact forms and plain values.
#include "tools/bcdtool/bcdtool_value_text.h"

#include <cstdlib>

#include "firmware/number/exact/exact_forms.h"
#include "firmware/number/kernel/bcd_kernel.h"
#include "firmware/number/stored/bcd_real.h"
#include "firmware/number/work/num_work.h"
#include "tools/bcdtool/bcdtool.h"

namespace {

// A non-negative decimal integer of at most 15 digits.
bool parse_part(const std::string& s, BcdWork* out) {
  // bcdtool_parse_work accepts more than digits, so signs, points and exponents are ruled out
  // before it is called.
  if (s.empty() || s.size() > 15 || s.find_first_not_of("0123456789") != std::string::npos) return false;
  return bcdtool_parse_work(s, out);
}

bool parse_signed_part(const std::string& s, BcdWork* out) {
  bool negative = !s.empty() && s[0] == '-';
  if (!parse_part(negative ? s.substr(1) : s, out)) return false;
  if (negative) num_work_negate(out);
  return true;
}

// [W_]N/D without a sign into a record with sign +1.
bool parse_fraction(const std::string& s, MixedFraction* f) {
  // For "1_1/4" the underscore is at 1 and the slash at 3, so the whole part is "1", the numerator
  // starts at 2 and the denominator is "4". Without an underscore the whole part stays zero.
  size_t slash = s.find('/');
  if (slash == std::string::npos) return false;
  size_t under = s.find('_');
  f->sign = 1;
  f->whole = num_exact_constants[kExact0];
  size_t nstart = 0;
  if (under != std::string::npos) {
    // An underscore behind the slash, as in "1/4_1", is refused.
    if (under > slash || !parse_part(s.substr(0, under), &f->whole)) return false;
    nstart = under + 1;
  }
  return parse_part(s.substr(nstart, slash - nstart), &f->numerator) &&
         parse_part(s.substr(slash + 1), &f->denominator);
}

// The length to keep is the size less three: two characters for "S[" and one for "]". The six
// numbers are then read in slot order, coefficient, radicand and denominator of each term.
bool parse_surd(const std::string& s, BcdWork* out) {
  if (s.size() < 3 || s.compare(0, 2, "S[") != 0 || s.back() != ']') return false;
  std::string body = s.substr(2, s.size() - 3);
  SurdPair p;
  BcdWork* slots[6] = {&p.term[0].coefficient, &p.term[0].radicand, &p.term[0].denominator,
                       &p.term[1].coefficient, &p.term[1].radicand, &p.term[1].denominator};
  size_t pos = 0;
  for (int i = 0; i < 6; ++i) {
    // The semicolon is expected only after the third number, and the sixth takes the rest of the
    // text. Surplus numbers therefore end up in the last part, where the comma fails the digit
    // test.
    char sep = i == 5 ? '\0' : (i == 2 ? ';' : ',');
    size_t end = sep ? body.find(sep, pos) : body.size();
    if (end == std::string::npos || !parse_signed_part(body.substr(pos, end - pos), slots[i])) return false;
    pos = end + 1;
  }
  num_exact_surd_build(&p, out, 0);
  return true;
}

// The caller has already checked that the text starts with P or -P. The coefficient is built in
// out first, as a fraction or an integer, and given its sign; only then is it turned into the pi
// form in place. A bare "P" has an empty coefficient and fails.
bool parse_pi(const std::string& s, BcdWork* out) {
  bool negative = s[0] == '-';
  std::string coef = s.substr(negative ? 2 : 1);
  MixedFraction f;
  if (coef.find('/') != std::string::npos) {
    if (!parse_fraction(coef, &f)) return false;
    num_exact_frac_build(&f, out);
  } else if (!parse_part(coef, out)) {
    return false;
  }
  if (negative) num_work_negate(out);
  num_exact_pi_build(out);
  return true;
}

std::string digits_of(const BcdWork* x) {
  std::string d;
  for (int i = 1; i <= 15; ++i) d += static_cast<char>('0' + bcd_nibble(x->bytes, i));
  return d;
}

// Trailing zeros are cut and then put back only if the value is an integer of at most 15 digits.
// 700 has digits "7" and exponent 2, so two zeros are added; 12.5 has three digits against
// exponent 1 and prints as 1.25E1.
std::string plain_text(const BcdWork* x) {
  uint16_t w = bcd_exp_word(x);
  if (w == 0) return "0";
  std::string sign = w >= kBcdSignBit ? "-" : "";
  std::string d = digits_of(x);
  int e = bcd_exponent_of(bcd_exp_ptr(x));
  size_t last = d.find_last_not_of('0');
  // At least one digit is kept, even if they are all zero.
  d.resize(last == std::string::npos ? 1 : last + 1);
  if (e >= 0 && e <= 14 && static_cast<int>(d.size()) <= e + 1) return sign + d + std::string(e + 1 - d.size(), '0');
  std::string m = d.substr(0, 1);
  if (d.size() > 1) m += "." + d.substr(1);
  return sign + m + "E" + std::to_string(e);
}

// The whole part appears only when it is not zero, so the text can be read back by parse_fraction.
std::string fraction_body(const MixedFraction& f) {
  std::string t;
  if (bcd_exp_word(&f.whole) != 0) t = plain_text(&f.whole) + "_";
  return t + plain_text(&f.numerator) + "/" + plain_text(&f.denominator);
}

std::string error_text(uint16_t code) { return "ERR" + std::to_string(code); }

}  // namespace

bool bcdtool_parse_value(const std::string& s, BcdWork* out) {
  if (s.empty()) return false;
  // The surd and pi prefixes are tested before the slash, because a pi coefficient may itself
  // contain one.
  if (s.compare(0, 2, "S[") == 0) return parse_surd(s, out);
  if (s[0] == 'P' || s.compare(0, 2, "-P") == 0) return parse_pi(s, out);
  if (s.find('/') != std::string::npos) {
    bool negative = s[0] == '-';
    MixedFraction f;
    if (!parse_fraction(negative ? s.substr(1) : s, &f)) return false;
    // parse_fraction reads unsigned text and sets the sign to +1, so the minus is applied to the
    // record before it is packed.
    if (negative) f.sign = -1;
    num_exact_frac_build(&f, out);
    return true;
  }
  return bcdtool_parse_work(s, out);
}

// Special values are sorted out before the kind is asked for, and what has no exact form falls
// through to plain_text. If a record can't be split, the split's error code is printed in its
// place.
std::string bcdtool_value_text(const BcdWork* x) {
  switch (bcd_classify(x)) {
    case kBcdClassError: return error_text(num_work_error_code(x));
    case kBcdClassTrue: return "TRUE";
    case kBcdClassFalse: return "FALSE";
    case kBcdClassPlusInf: return "+INF";
    case kBcdClassMinusInf: return "-INF";
    case kBcdClassUndefined: return "UNDEF";
    default: break;
  }
  int kind = num_work_kind(x);
  std::string sign = bcd_exp_word(x) >= 0x6000 ? "-" : "";
  if (kind == kNumKindFraction) {
    MixedFraction f;
    if (uint16_t code = num_exact_frac_split(x, &f)) return error_text(code);
    return (f.sign < 0 ? "-" : "") + fraction_body(f);
  }
  if (kind == kNumKindPi) {
    // The coefficient replaces the record it is taken from, so a copy is used and x stays
    // unchanged.
    BcdWork c = *x;
    if (uint16_t code = num_exact_pi_coef(&c)) return error_text(code);
    MixedFraction f;
    if (uint16_t code = num_exact_frac_split(&c, &f)) return error_text(code);
    // A zero numerator means an integer coefficient, printed as P1 and not as P1_0/1.
    if (bcd_exp_word(&f.numerator) == 0) return sign + "P" + plain_text(&f.whole);
    return sign + "P" + fraction_body(f);
  }
  if (kind == kNumKindSurd) {
    SurdPair p;
    if (uint16_t code = num_exact_surd_split(x, &p)) return error_text(code);
    std::string t = "S[";
    for (int i = 0; i < 2; ++i) {
      const SurdTerm& term = p.term[i];
      t += plain_text(&term.coefficient) + "," + plain_text(&term.radicand) + "," + plain_text(&term.denominator);
      t += i == 0 ? ";" : "]";
    }
    return t;
  }
  return plain_text(x);
}
