// Part writers of the fixed-width fields: each has a digit budget for the
// plain form and for the mantissa beside the exponent suffix.
#include "firmware/format/digits/fmt_state.h"
#include "firmware/format/digits/fmt_text.h"
#include "firmware/format/fields/fmt_fields.h"

namespace {
// Writes one part as text short enough for a narrow field. Each exported part writer gives
// field_part a FieldRule, which decides between plain digits and a mantissa with an exponent
// suffix and says how many digits either may use. Digits beyond the budget are cleared, not
// rounded, so a caller that wants rounding does it first. ExpStyle must be set before the call,
// and the sign comes back apart from the text. The align functions then pad or cut finished text
// by characters, not bytes.
constexpr uint8_t kTokenExp = 0x0F, kTokenNegative = 0x87;

// Budgets; the three flags say where a negative sign takes a character.
struct FieldRule {
  int plain_limit;   // plain when -2 <= E < plain_limit (less the sign)
  int full_digits;   // digits when the integer fills the field (0: none)
  int digits;        // plain digits for E >= 0
  int small_digits;  // plain digits for E < 0 are small_digits + E
  int mantissa;      // mantissa digits before the suffix's characters
  bool long_suffix, sign_in_limit, sign_in_digits, sign_in_mantissa;
};
constexpr FieldRule kRule6{6, 6, 5, 5, 5, false, true, true, true};
constexpr FieldRule kRule6Imag{6, 6, 5, 5, 5, false, false, false, false};
constexpr FieldRule kRule13{10, 0, 10, 11, 12, false, false, false, true};
constexpr FieldRule kRuleGeometry{6, 0, 9, 9, 9, true, true, true, true};
constexpr FieldRule kRuleGeometryImag{6, 0, 9, 9, 9, true, true, false, false};

// The short suffix: one exponent digit below 10, no '+'.
int short_suffix(int e, char* out) {
  // At rest (ExpStyle 0) this suffix takes the E-token form, while long_suffix takes the ten-power
  // form unless ExpStyle is 1.
  if (ExpStyle == 2) return fmt_pow10_suffix(e, out, 1);
  FmtText t(out);
  int a = e < 0 ? -e : e;
  t.put(kTokenExp);
  if (e < 0) t.put(kTokenNegative);
  if (a >= 10) t.put(static_cast<uint8_t>('0' + a / 10 % 10));
  t.put(static_cast<uint8_t>('0' + a % 10));
  return str_char_count(out);
}

int long_suffix(int e, char* out) {
  if (ExpStyle == 1) {
    fmt_etoken_suffix(e, out);
    return 4;
  }
  return fmt_pow10_suffix(e, out, 0);
}

int cut_text(FmtDigits d, int flag, int count, char* out) {
  // The budget can run out: in kRule6 a negative part with exponent -12 leaves 5 - 4 - 1 = 0
  // digits, and one is still written.
  if (count < 1) count = 1;
  for (int i = count; i < 15; ++i) d.digits[i] = 0;
  return fmt_digit_text(flag, count, out, &d);
}

int field_part(const uint8_t* part, char* out, int* sign, const FieldRule& rule) {
  // The old value is not put back here; the field formatters hold a FmtGlobalsGuard for that.
  NormExpForm = 1;
  out[0] = 0;
  *sign = 0;
  FmtDigits d;
  if (fmt_unpack_digits(part, &d) != 0) return -1;
  // A fraction form ignores the digit budget, so its text can be wider than the field and is cut
  // later.
  if (d.exponent == kFmtFractionExponent) {
    *sign = fmt_fraction_text(out, &d);
    return 0;
  }
  bool zero = true;
  for (uint8_t x : d.digits) zero = zero && x == 0;
  // A zero takes no room for a sign, whatever its sign field says.
  int neg = d.sign < 0 && !zero ? 1 : 0;
  int e = d.exponent;
  int limit = rule.plain_limit - (rule.sign_in_limit ? neg : 0);
  if (e >= -2 && e < limit) {
    int nd = rule.sign_in_digits ? neg : 0;
    // With kRule6, 123456 (E 5) needs no point and gets 6 digits, 1.23456 gets 5 beside its point,
    // and 0.0123456 (E -2) gets 5 - 2 = 3 after the leading zeros. For a negative part the full
    // case moves to E 4 with 5 digits.
    int count = rule.full_digits && e == rule.full_digits - 1 - nd ? rule.full_digits - nd
                : e >= 0                                           ? rule.digits - nd
                                                                   : rule.small_digits - nd + e;
    *sign = cut_text(d, 1, count, out);
    return 0;
  }
  char suffix[16];
  int chars = rule.long_suffix ? long_suffix(e, suffix) : short_suffix(e, suffix);
  // The suffix already carries the exponent, so the mantissa is written as d.ddd.
  d.exponent = 0;
  *sign = cut_text(d, 1, rule.mantissa - chars - (rule.sign_in_mantissa ? neg : 0), out);
  return fmt_append(out, suffix) ? 1 : -1;
}
}  // namespace

int fmt_part_6(const uint8_t* part, char* out, int* sign) { return field_part(part, out, sign, kRule6); }
int fmt_part_6_imag(const uint8_t* part, char* out, int* sign) { return field_part(part, out, sign, kRule6Imag); }
int fmt_part_13(const uint8_t* part, char* out, int* sign) { return field_part(part, out, sign, kRule13); }
int fmt_part_geometry(const uint8_t* part, char* out, int* sign) { return field_part(part, out, sign, kRuleGeometry); }
int fmt_part_geometry_imag(const uint8_t* part, char* out, int* sign) {
  return field_part(part, out, sign, kRuleGeometryImag);
}

namespace {
char* place(char* out, const char* text, int width, bool right) {
  char copy[kFmtTextSize];
  // The copy comes before the writer is set up, since that empties out, which may be the same
  // buffer as text.
  str_copy_text(copy, kFmtTextSize, text);
  FmtText t(out);
  int chars = str_char_count(copy);
  if (right)
    for (int i = chars; i < width; ++i) t.put(' ');
  int taken = 0;
  // Counts characters, so a two-byte one uses one place and is never split.
  for (const char* p = copy; *p && taken < width; ++taken) {
    auto c = static_cast<uint8_t>(*p);
    if (str_is_lead_byte(c) && p[1]) {
      t.put_code(static_cast<uint16_t>(c << 8 | static_cast<uint8_t>(p[1])));
      p += 2;
    } else {
      t.put(c);
      ++p;
    }
  }
  if (!right)
    for (int i = chars; i < width; ++i) t.put(' ');
  return out;
}
}  // namespace

char* fmt_right_align(char* out, const char* text, int width) { return place(out, text, width, true); }
char* fmt_pad_right(char* out, const char* text, int width) { return place(out, text, width, false); }
