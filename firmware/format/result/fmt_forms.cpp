// The forms of a value's parts: their combined FormKind, the polar form and
// the improper form of mixed fractions.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "firmware/format/digits/fmt_state.h"
#include "firmware/format/digits/fmt_text.h"
#include "firmware/format/result/fmt_result.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/number/typed/typed.h"
#include "firmware/number/value/value_ops.h"

namespace {
// Classifies the forms of a value's parts and converts values between forms for display.
// fmt_form_kind merges the classes of both parts into one code, and fmt_to_improper rewrites mixed
// fractions in place. The fmt_val functions wrap the value layer so that SETUP_SIMP_STATE is
// unchanged afterwards, and the two that make a value plain also restore a dropped complex mark.
// fmt_to_polar replaces the two parts by absolute value and angle.
constexpr uint8_t kClassError = 0xFF;
constexpr uint16_t kTrailingDigitRounding = 44;  // num_func_exact

BcdReal part_of(const CalcValue* v, int which) {
  BcdReal r;
  std::memcpy(r.bytes, v->b + 12 * which, 12);
  // Only the real part of a complex value carries the mark in bit 7; the imaginary part is taken
  // as stored.
  r.bytes[0] &= which == 0 && val_is_complex(v->b) ? 0x7F : 0xFF;
  return r;
}

uint8_t part_class(const BcdReal& p) {
  if (num_is_error_value(&p)) return kClassError;
  if (num_is_fraction(&p) || num_is_pi_form(&p)) return 2;
  if (num_is_surd(&p)) return 4;
  return num_is_integer(&p) ? 0 : 1;
}

uint8_t combine(uint8_t kind, uint8_t c) {
  if (c == kClassError) return kind;
  if (kind == 0) return c;
  // The high digit is the kind so far, the low digit the class of the next part: a fraction (2)
  // followed by a decimal (1) is 0x21 and gives 3. Integers and repeated classes leave the kind as
  // it is.
  switch (kind * 16 + c) {
    case 0x12:
    case 0x21:
      return 3;
    case 0x14:
    case 0x34:
    case 0x41:
    case 0x61:
      return 5;
    case 0x24:
    case 0x42:
      return 6;
    default:
      return kind;
  }
}

// 1 and the fields when the part is a fraction form of three fields.
bool mixed_fields(const uint8_t* part, uint64_t f[3]) {
  FmtDigits d;
  if (fmt_unpack_digits(part, &d) != 0 || d.exponent != kFmtFractionExponent) return false;
  int field = 0;
  f[0] = f[1] = f[2] = 0;
  for (int i = 0; i < d.fraction_count; ++i) {
    if (d.digits[i] == 10) {
      if (++field > 2) return false;
    } else {
      f[field] = f[field] * 10 + d.digits[i];
    }
  }
  return field == 2;
}

// The whole number times the denominator plus the numerator: 2, 3, 4 becomes 11 over 4, held as
// "11A4" with A for the separator nibble. The sign needs no care, as only the magnitude is
// rewritten.
void make_improper(uint8_t* part) {
  uint64_t f[3];
  if (!mixed_fields(part, f)) return;
  char text[48];
  int n = std::snprintf(text, sizeof text, "%llu%c%llu", static_cast<unsigned long long>(f[0] * f[2] + f[1]), 'A',
                        static_cast<unsigned long long>(f[2]));
  if (n < 1 || n > 15) return;  // does not fit: the part stays mixed
  // The high nibble holds the count less one, 3 for "11A4"; the low nibble belongs to other data
  // and is kept.
  part[1] = static_cast<uint8_t>((n - 1) << 4 | (part[1] & 0x0F));
  for (int i = 0; i < 15; ++i) fmt_part_set_digit(part, i, i < n ? (text[i] == 'A' ? 10 : text[i] - '0') : 0);
}

bool is_fraction_part(const uint8_t* part) {
  FmtDigits d;
  return fmt_unpack_digits(part, &d) == 0 && d.exponent == kFmtFractionExponent;
}
}  // namespace

uint8_t fmt_form_kind(const CalcValue* value) {
  uint8_t kind = 0;
  if (val_is_complex(value->b)) kind = combine(kind, part_class(part_of(value, 1)));
  return combine(kind, part_class(part_of(value, 0)));
}

int fmt_to_improper(CalcValue* value) {
  int found = 0;
  int parts = val_is_complex(value->b) ? 2 : 1;
  for (int p = 0; p < parts; ++p) {
    if (!is_fraction_part(value->b + 12 * p)) continue;
    // Set for a fraction of two fields too, or one too long to convert, so 1 means a fraction is
    // present, not that it changed.
    found = 1;
    make_improper(value->b + 12 * p);
  }
  return found;
}

namespace {
// The value layer drops the complex mark of a zero imaginary part; a value
// shown as complex (3+0i) keeps it here.
void keep_complex_mark(bool was_complex, CalcValue* value) {
  if (!was_complex || val_is_complex(value->b) || val_is_error(value->b)) return;
  std::memset(value->b + 12, 0, 12);
  value->b[0] |= 0x80;
}
}  // namespace

void fmt_val_to_plain(const CalcValue* value, CalcValue* result) {
  SetupByteKeep keep(SETUP_SIMP_STATE);
  bool was_complex = val_is_complex(value->b);
  val_to_plain(value, result);
  keep_complex_mark(was_complex, result);
}
void fmt_val_to_fraction(const CalcValue* value, CalcValue* result) {
  SetupByteKeep keep(SETUP_SIMP_STATE);
  val_to_fraction(value, result);
}
void fmt_val_improper(const CalcValue* value, CalcValue* result) {
  SetupByteKeep keep(SETUP_SIMP_STATE);
  val_fraction_improper(value, result);
}
void fmt_val_surd_to_plain(CalcValue* value) {
  SetupByteKeep keep(SETUP_SIMP_STATE);
  // Read before the conversion, which works in place and may drop the mark.
  bool was_complex = val_is_complex(value->b);
  val_surd_to_plain(value);
  keep_complex_mark(was_complex, value);
}

int fmt_to_polar(CalcValue* value) {
  SetupByteKeep keep(SETUP_SIMP_STATE);
  if (val_is_error(value->b)) return 0;
  if (!val_is_complex(value->b)) {
    BcdReal re = part_of(value, 0);
    int s = num_sign(&re);
    // Such a value is its own absolute value with angle 0, so it stays real; callers must not take
    // 1 to mean that two parts exist.
    if (s == kNum3Equal || s == kNum3FirstSmaller) return 1;  // zero or positive
  }
  CalcValue r{}, a{};
  val_abs(value, &r, 1);
  val_arg(value, &a, g_setup_record[SETUP_ANGLE], 1);
  if (val_is_error(r.b) || val_is_error(a.b)) return 0;
  BcdReal rr = part_of(&r, 0), aa = part_of(&a, 0), rt, at;
  num_func_exact(kTrailingDigitRounding, &rr, &rt);
  num_func_exact(kTrailingDigitRounding, &aa, &at);
  // Both results are checked before the value is touched, so a return of 0 leaves it as it was and
  // callers can fall back to the rectangular form.
  if (num_is_error_value(&rt) || num_is_error_value(&at)) return 0;
  std::memcpy(value->b, rt.bytes, 12);
  std::memcpy(value->b + 12, at.bytes, 12);
  // Copying the absolute value overwrote byte 0, so the mark is set again; a negative real such as
  // -5 becomes a two-part value here, 5 with a half-turn angle.
  value->b[0] |= 0x80;
  val_surd_to_plain(value);
  return 1;
}
