// The display settings and the rounding of a part to the digits shown.
#include <cstring>

#include "firmware/format/digits/fmt_digits.h"
#include "firmware/format/digits/fmt_state.h"
#include "firmware/number/stored/bcd_real.h"
#include "firmware/number/work/num_work.h"

// Reads the display settings out of the SETUP record and rounds value parts in place to the digits
// a mode shows. The fmt_round functions meet in round_value, which hands the real part, and for a
// complex value the part at byte 12, to fmt_real_digits. There kept_digits turns mode and exponent
// into a digit count, and the part is rounded in work form or, for small Norm 2 values, cut. The
// digits are worked on in a copy, so a part that can't be unpacked again keeps its old bytes.
void fmt_display_mode(int* eng, int* polar, int* base_n, int* mode, int* digits) {
  uint8_t format = g_setup_record[SETUP_DISPLAY_FORMAT];
  int m = (format >> 4) & 7;
  *mode = m > 3 ? kFmtFurther : m;
  *digits = *mode == kFmtFix || *mode == kFmtSci ? format & 0x0F : 0;
  *eng = format >> 7;
  *polar = g_setup_record[SETUP_COMPLEX] > 1 ? 1 : 0;
  *base_n = g_setup_record[SETUP_BASE_MODE];
}

namespace {
// Significant digits that stay; below 1 the part becomes zero (Fix only).
int kept_digits(int mode, int n, int e) {
  // Fix keeps the e + 1 integer digits and n decimals, at most 10: 123.456 in Fix 1 has e 2 and
  // keeps 4. Sci 0 stands for 10 digits.
  switch (mode) {
    case kFmtFix:
      return e + n + 1 > 10 ? 10 : e + n + 1;
    case kFmtSci:
      return n == 0 ? 10 : n;
    default:
      return 10;
  }
}

bool norm2_cut(int mode, int e) {
  return mode == kFmtNorm2 && e >= -9 && e <= -3 && (fmt_state_byte() & kFmtShiftMask) == 0;
}

// The complex mark has to survive, or the value would lose its imaginary part.
void set_zero(uint8_t* part) {
  uint8_t mark = part[0] & 0x80;
  std::memset(part, 0, 12);
  part[0] = mark;
}
}  // namespace

int fmt_real_digits(uint8_t* part, int mode, int n) {
  FmtDigits d;
  if (fmt_unpack_digits(part, &d) != 0 || d.exponent == kFmtFractionExponent) return 0;
  bool zero = true;
  for (uint8_t x : d.digits) zero = zero && x == 0;
  if (zero) return 0;
  uint8_t copy[12];
  std::memcpy(copy, part, 12);
  int k = kept_digits(mode, n, d.exponent);
  bool cut = norm2_cut(mode, d.exponent);
  // The last digit kept is the eleventh decimal: 9 digits at exponent -3, 3 at -9.
  if (cut) k = d.exponent + 12;
  // The first digit lies at least two places below the last one shown, so rounding can't reach it:
  // 0.04 in Fix 0 gives k = -1.
  if (k < 0) {
    set_zero(part);
    return 1;
  }
  if (!cut) {
    // Rounded half up; a count of 0 rounds at the first digit, so Fix shows
    // 0.5 in Fix 0 as 1 rather than dropping it.
    BcdReal r;
    std::memcpy(r.bytes, part, 12);
    r.bytes[0] &= 0x7F;
    BcdWork w;
    num_to_work(&r, &w);
    uint16_t err = k == 0 ? 0 : num_work_round_digits(&w, static_cast<int16_t>(k + 1));
    if (k == 0) {
      if (d.digits[0] >= 5) {
        num_work_set_small16(&w, 1);
        // The result is one unit of the last shown place: 0.07 in Fix 1 has exponent -2 and
        // becomes 1 x 10^-1.
        err = num_work_scale10(&w, static_cast<int16_t>(d.exponent + 1));
        if (d.sign < 0) num_work_negate(&w);
      } else {
        num_work_set_small16(&w, 0);
      }
    }
    BcdReal rounded;
    num_from_work(&w, &rounded);
    if (err == 0 && !num_work_error_code(&w) && (rounded.bytes[0] & 0xF0) != 0xF0) {
      std::memcpy(copy, rounded.bytes, 12);
      copy[0] = static_cast<uint8_t>(copy[0] | (part[0] & 0x80));
    }
    if (fmt_unpack_digits(copy, &d) != 0) return 0;
    // A carry can raise the exponent, so the count is taken again: 9.96 in Fix 1 goes from 2
    // digits to the 3 of 10.0.
    k = kept_digits(mode, n, d.exponent);
    if (k < 1) {
      set_zero(part);
      return 1;
    }
  }
  for (int i = k; i < 15; ++i) fmt_part_set_digit(copy, i, 0);
  bool all_zero = true;
  for (int i = 0; i < 15; ++i) all_zero = all_zero && fmt_part_digit(copy, i) == 0;
  if (all_zero) set_zero(copy);
  std::memcpy(part, copy, 12);
  return 1;
}

namespace {
int round_value(CalcValue* value, int mode, int n) {
  fmt_real_digits(value->b, mode, n);
  if (val_is_complex(value->b)) fmt_real_digits(value->b + 12, mode, n);
  return 1;
}
}  // namespace

int fmt_round_norm(CalcValue* value, int m) { return round_value(value, m == 0 ? kFmtNorm1 : kFmtNorm2, 0); }
int fmt_round_fix(CalcValue* value, int n) { return round_value(value, kFmtFix, n); }
int fmt_round_sci(CalcValue* value, int n) { return round_value(value, kFmtSci, n); }
