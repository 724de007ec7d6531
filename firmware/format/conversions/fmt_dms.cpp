// Sexagesimal display: degrees, minutes and sixtieths of a minute for parts
// within +-1E7; larger parts keep their normal form.
#include <cstring>

#include "firmware/format/conversions/fmt_conversions.h"
#include "firmware/format/digits/fmt_state.h"
#include "firmware/format/digits/fmt_text.h"
#include "firmware/format/result/fmt_result.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/number/text/num_text.h"
#include "firmware/number/typed/typed.h"

namespace {
// Shows a value as degrees, minutes and sixtieths of a minute. fmt_dms_value makes the value plain
// and hands its real part, then any imaginary part, to part_text, which splits the part, writes
// three fields or falls back to the normal form. Signs travel apart from the texts until
// fmt_join_rect puts both parts together.
constexpr uint16_t kOpAdd = 0, kOpSub = 1, kOpMul = 2;
constexpr uint16_t kFnAbs = 27, kFnInt = 30, kFnFrac = 31, kFnRoundInt = 34, kFnTrailing = 44;
constexpr uint16_t kRelGe = 9, kRelLe = 10;
constexpr uint8_t kDegreeSign = 0x9C, kTokenNegative = 0x87;
constexpr uint16_t kMinuteMark = 0xE596, kSecondMark = 0xE598;

const BcdReal& dms_upper() {
  static const BcdReal v = num_real_from_text("1E7");
  return v;
}
const BcdReal& dms_lower() {
  static const BcdReal v = num_real_from_text("-1E7");
  return v;
}
const BcdReal& sixty() {
  static const BcdReal v = num_real_from_text("60");
  return v;
}

// Both comparisons include the limit, so 1E7 itself already counts as outside.
bool outside_range(const BcdReal& x) {
  return num_compare(&x, &dms_upper(), kRelGe) == 1 || num_compare(&x, &dms_lower(), kRelLe) == 1;
}

// x times 60 with the trailing digits rounded away.
BcdReal times_sixty(const BcdReal& x) {
  BcdReal t, r;
  num_binop(&x, &sixty(), kOpMul, &t);
  num_func_exact(kFnTrailing, &t, &r);
  return r;
}

// |a| reaching 60 moves 60 into the next field up; sign follows the value.
void carry(BcdReal* low, BcdReal* high, bool negative) {
  BcdReal a;
  num_func(kFnAbs, low, &a);
  // With 59 minutes and a last field of 60, the last field becomes 0 and the minutes 60. For a
  // negative value the fields are negative too, so 60 is added and one subtracted from the next
  // field.
  if (num_compare(&a, &sixty(), kRelGe) != 1) return;
  BcdReal one = num_real_from_text("1"), t;
  num_binop(low, &sixty(), negative ? kOpAdd : kOpSub, &t);
  *low = t;
  num_binop(high, &one, negative ? kOpSub : kOpAdd, &t);
  *high = t;
}

// Digits of a field as text; width 2 pads a single integer digit with "0".
int field_text(const BcdReal& x, int digits, int width, char* out) {
  FmtDigits d;
  // -2 marks bad digits because -1, 0 and 1 are taken by the sign.
  if (fmt_unpack_digits(x.bytes, &d) != 0) return -2;
  char t[kFmtTextSize];
  int sign = fmt_digit_text(1, digits, t, &d);
  FmtText o(out);
  // Zero and values below one both show a single integer digit. With width 2, 5.25 becomes "05.25"
  // and 0 becomes "00", while 12 stays as it is.
  int integer_digits = d.exponent >= 0 && sign != 0 ? d.exponent + 1 : 1;
  if (width == 2 && integer_digits < 2) o.put('0');
  o.add(t);
  return sign;
}

// The normal text of one part shown on its own; *sign from its leading mark.
int normal_part_text(const BcdReal& part, char* out, int* sign) {
  CalcValue v{};
  std::memcpy(v.b, part.bytes, 12);
  int eng, polar, base_n, mode, digits;
  fmt_display_mode(&eng, &polar, &base_n, &mode, &digits);
  char text[kFmtTextSize];
  uint8_t form_kind;
  fmt_real_by_mode(eng, &form_kind, &v, text, mode, digits, 0);
  if (str_compare(text, "ERROR") == 0) return -1;
  bool negative = static_cast<uint8_t>(text[0]) == kTokenNegative;
  *sign = negative ? -1 : 1;
  // The mark is cut off because the sign is returned separately; leaving it in would give the part
  // two signs when joined.
  str_copy(out, text + (negative ? 1 : 0));
  return 0;
}

// One part as DMS text, or in its normal form outside the range.
int part_text(const BcdReal& part, char* out, int* sign) {
  FmtDigits d;
  if (fmt_unpack_digits(part.bytes, &d) != 0) return -1;
  if (outside_range(part)) return normal_part_text(part, out, sign);
  BcdReal deg, min, last;
  fmt_dms_split(&part, &deg, &min, &last);
  // Rounding can carry into the degrees: 9999999.99999999 passes the first check but splits into
  // 10000000 degrees, one digit more than the seven the field writes.
  if (outside_range(deg)) return normal_part_text(part, out, sign);
  fmt_dms_text(&deg, &min, &last, out, sign);
  return str_compare(out, "ERROR") == 0 ? -1 : 0;
}
}  // namespace

// 12.5125 gives 12 degrees and a fraction of 0.5125; times sixty that is 30.75, so 30 minutes; the
// remaining 0.75 times sixty gives 45.
void fmt_dms_split(const BcdReal* part, BcdReal* degrees, BcdReal* minutes, BcdReal* last) {
  BcdReal f, m, g, s;
  num_func(kFnInt, part, degrees);
  num_func(kFnFrac, part, &f);
  m = times_sixty(f);
  num_func(kFnInt, &m, minutes);
  num_func(kFnFrac, &m, &g);
  s = times_sixty(g);
  // Each removal of an integer part costs leading digits, counted by the drop in exponent. For
  // 12.5125 both steps drop two places, so the last field is rounded to 14 - 2 - 2 = 10 digits
  // before noise can reach the rounding below.
  int c = 14 - (num_exponent(&m) - num_exponent(&g)) - (num_exponent(part) - num_exponent(&f));
  if (c > 15) c = 15;
  if (c > 0) {
    BcdReal r;
    num_round_digits(&s, static_cast<int16_t>(c), &r);
    if (!num_is_error_value(&r)) s = r;
  }
  BcdReal t, u;
  // Scaling by 100 around the integer rounding leaves two decimals.
  num_scale10(&s, 2, &t);
  num_func(kFnRoundInt, &t, &u);
  num_scale10(&u, -2, last);
  bool negative = num_sign(part) == kNum3FirstGreater;
  // The last field goes first, since its carry may lift the minutes to 60, which the second call
  // then moves into the degrees.
  carry(last, minutes, negative);
  carry(minutes, degrees, negative);
}

char* fmt_dms_text(const BcdReal* degrees, const BcdReal* minutes, const BcdReal* last, char* out, int* sign) {
  char d[kFmtTextSize], m[kFmtTextSize], s[kFmtTextSize];
  int sd = field_text(*degrees, 7, 1, d);
  int sm = field_text(*minutes, 2, 2, m);
  int ss = field_text(*last, 4, 2, s);
  *sign = 0;
  if (sd == -2 || sm == -2 || ss == -2) {
    std::strcpy(out, "ERROR");  // ascii
    return out;
  }
  *sign = sd != 0 ? sd : sm != 0 ? sm : ss;
  FmtText t(out);
  t.add(d);
  t.put(kDegreeSign);
  t.add(m);
  t.put_code(kMinuteMark);
  t.add(s);
  t.put_code(kSecondMark);
  return out;
}

char* fmt_dms_value(const CalcValue* value, char* out) {
  fmt_set_fraction_state(0);
  CalcValue v{};
  fmt_val_to_plain(value, &v);
  bool complex = val_is_complex(v.b);
  char re[kFmtTextSize], im[kFmtTextSize];
  int s1 = 0, s2 = 0;
  BcdReal part;
  std::memcpy(part.bytes, v.b, 12);
  part.bytes[0] &= 0x7F;
  if (part_text(part, re, &s1) != 0) {
    std::strcpy(out, "ERROR");  // ascii
    return out;
  }
  im[0] = 0;
  if (complex) {
    std::memcpy(part.bytes, v.b + 12, 12);
    if (part_text(part, im, &s2) != 0) {
      std::strcpy(out, "ERROR");  // ascii
      return out;
    }
  }
  return fmt_join_rect(out, s1, re, s2, im, 0, 0);
}
