// Part writers of the result formatter: one 12-byte part as Norm, Fix, Sci
// or Eng text, with the shown exponent of the exponent shift.
#include <cstring>

#include "firmware/format/digits/fmt_state.h"
#include "firmware/format/digits/fmt_text.h"
#include "firmware/format/result/fmt_result.h"

namespace {
constexpr int kPartInvalid = -1, kPartPlain = 0, kPartExponent = 1, kPartFraction = 2;

// Unpacks; writes a fraction form. Returns -1, 2, or 0 to go on.
int part_start(const uint8_t* part, char* out, int* sign, FmtDigits* d) {
  out[0] = 0;
  *sign = 0;
  if (fmt_unpack_digits(part, d) != 0) return kPartInvalid;
  if (d->exponent == kFmtFractionExponent) {
    *sign = fmt_fraction_text(out, d);
    return kPartFraction;
  }
  return 0;
}

// A shown exponent more than 15 places from the part's own (one
// kept from another value) gives way to the part's own: the text stays
// within its buffer.
int shown_exponent(const FmtDigits& d, int which) {
  if (!fmt_shift_active()) return d.exponent;
  const int s = fmt_shown_exponent(which);
  // fixed: the text's buffer, fifteen places
  return d.exponent - s > 15 || s - d.exponent > 15 ? d.exponent : s;
}

// The mantissa scaled to the shown exponent s.
int mantissa(const FmtDigits& d, int s, int flag, int n, char* out) {
  FmtDigits m = d;
  m.exponent = d.exponent - s;
  return fmt_digit_text(flag, n < 1 ? 1 : n, out, &m);
}

// The suffixes: kPartExponent, or kPartInvalid when the text had no room.
int append_norm_suffix(int s, char* out) {
  char suffix[16];
  bool pow10 = ExpStyle == 2 || (ExpStyle != 1 && NormExpForm == 2);
  if (pow10)
    fmt_pow10_suffix(s, suffix, 0);
  else
    fmt_etoken_suffix(s, suffix);
  return fmt_append(out, suffix) ? kPartExponent : kPartInvalid;
}

int append_fixed_suffix(int s, char* out) {
  char suffix[16];
  if (ExpStyle == 1)
    fmt_etoken_suffix(s, suffix);
  else
    fmt_pow10_suffix(s, suffix, 0);
  return fmt_append(out, suffix) ? kPartExponent : kPartInvalid;
}

// Norm's mantissa count: the digits that fit when the shown exponent is
// above the part's own.
int norm_count(const FmtDigits& d, int s, int base) { return s > d.exponent ? base - (s - d.exponent) : base; }
}  // namespace

int fmt_norm_part(const uint8_t* part, char* out, int* sign, int which, int m) {
  FmtDigits d;
  if (int r = part_start(part, out, sign, &d); r != 0) return r;
  int s = shown_exponent(d, which);
  int base = m == 3 ? 15 : 10;
  int low = m == 2 ? -9 : -2;
  if (!fmt_shift_active() && d.exponent >= low && d.exponent < 10) {
    *sign = fmt_digit_text(1, base, out, &d);
    return kPartPlain;
  }
  *sign = mantissa(d, s, 1, norm_count(d, s, base), out);
  return append_norm_suffix(s, out);
}

int fmt_fix_part(const uint8_t* part, char* out, int* sign, int which, int n) {
  FmtDigits d;
  if (int r = part_start(part, out, sign, &d); r != 0) return r;
  NormExpForm = 1;
  if (d.exponent >= -100 && d.exponent < 10 && !fmt_shift_active()) {
    int count = d.exponent < 0 && n < -d.exponent ? n + 1 : d.exponent + n + 1;
    if (count > 10) count = 10;
    *sign = fmt_digit_text(2, count, out, &d);
    return kPartPlain;
  }
  int s = shown_exponent(d, which);
  *sign = mantissa(d, s, 1, norm_count(d, s, 10), out);
  return append_fixed_suffix(s, out);
}

int fmt_sci_part(const uint8_t* part, char* out, int* sign, int which, int n) {
  FmtDigits d;
  if (int r = part_start(part, out, sign, &d); r != 0) return r;
  NormExpForm = 1;
  if (n == 0) n = 10;
  int s = shown_exponent(d, which);
  int e = d.exponent;
  int count = n;
  if (s < e && n - 1 < e - s) count = e - s + 1;
  if (s > e && s - e + n > 10) count = e - s + 10;
  *sign = mantissa(d, s, fmt_shift_active() ? 1 : 0, count, out);
  return append_fixed_suffix(s, out);
}

int fmt_eng_part(const uint8_t* part, char* out, int* sign, int which) {
  // Metric prefixes from 1E-15 to 1E18 in steps of three.
  static const char* const kPrefixes[] = {"\x01", "p",    "\x03", "\xE6\x4B", "m",    " ",
                                          "k",    "\x07", "\x08", "\x09",     "\x0A", "\x0B"};
  FmtDigits d;
  if (int r = part_start(part, out, sign, &d); r != 0) return r;
  NormExpForm = 1;
  int s = shown_exponent(d, which);
  if (s >= -15 && s < 21) {
    *sign = mantissa(d, s, 1, norm_count(d, s, 10), out);
    int step = (s - (((s % 3) + 3) % 3) + 15) / 3;
    return fmt_append(out, *sign == 0 ? " " : kPrefixes[step]) ? kPartPlain : kPartInvalid;
  }
  s -= ((s % 3) + 3) % 3;
  *sign = mantissa(d, s, 1, norm_count(d, s, 10), out);
  return append_fixed_suffix(s, out);
}
