// Unpacking, digit text and exponent suffixes of one part.
#include "firmware/format/digits/fmt_digits.h"

#include <cstring>

#include "firmware/format/digits/fmt_text.h"

// Turns one packed decimal part into text. fmt_unpack_digits checks the part and spreads it into
// FmtDigits, from which fmt_digit_text or fmt_fraction_text writes the digits and returns the sign
// for the caller to place. The suffix writers add the exponent separately.
int32_t ExpStyle = 0;
int32_t NormExpForm = 1;

namespace {
constexpr uint8_t kTokenExp = 0x0F, kTokenNegative = 0x87, kFractionMark = 0xBB;
constexpr uint16_t kTenMark = 0xE6FC, kRaisedPlus = 0xE6FD, kRaisedMinus = 0xE6FE, kRaisedZero = 0xE5C0;
}  // namespace

// Digit 0 is the low nibble of byte 1; the rest sit two to a byte from byte 2, high nibble first,
// so digit 3 is the high nibble of byte 3.
int fmt_part_digit(const uint8_t* part, int i) {
  if (i == 0) return part[1] & 0x0F;
  uint8_t b = part[2 + (i - 1) / 2];
  return (i - 1) % 2 == 0 ? b >> 4 : b & 0x0F;
}

void fmt_part_set_digit(uint8_t* part, int i, int v) {
  auto nib = static_cast<uint8_t>(v & 0x0F);
  if (i == 0) {
    part[1] = static_cast<uint8_t>((part[1] & 0xF0) | nib);
    return;
  }
  uint8_t& b = part[2 + (i - 1) / 2];
  b = (i - 1) % 2 == 0 ? static_cast<uint8_t>((b & 0x0F) | nib << 4) : static_cast<uint8_t>((b & 0xF0) | nib);
}

int fmt_unpack_digits(const uint8_t* part, FmtDigits* out) {
  // Bit 7 is masked off, so it never affects the sign code. A low nibble of 10 marks a fraction;
  // otherwise it is the tens digit of the exponent.
  int s = (part[0] >> 4) & 7;
  int e2 = part[0] & 0x0F;
  std::memset(out, 0, sizeof *out);
  for (int i = 0; i < 15; ++i) out->digits[i] = static_cast<uint8_t>(fmt_part_digit(part, i));
  if (e2 == 10) {
    out->exponent = kFmtFractionExponent;
    if (s != 1 && s != 6) return -1;
    out->sign = s == 1 ? 1 : -1;
    out->fraction_count = (part[1] >> 4) + 1;
    if (out->fraction_count > 15) return -1;  // sixteen nibbles would run past the digits
    // In a fraction the nibble 10 is allowed as the separator between its numbers.
    for (uint8_t d : out->digits)
      if (d > 10) return -1;
    return 0;
  }
  int e = e2 * 10 + (part[1] >> 4);
  if (s > 6 || e2 > 9 || e > 99) return -1;
  for (uint8_t d : out->digits)
    if (d > 9) return -1;
  // Codes 0 and 5 hold negative exponents raised by 100, so a stored 98 means -2.
  out->exponent = (s == 0 || s == 5) && e != 0 ? e - 100 : e;
  out->sign = s >= 5 ? -1 : 1;
  return 0;
}

int fmt_digit_text(int flag, int n, char* out, const FmtDigits* d) {
  FmtText t(out);
  if (n > 15) n = 15;
  if (n < 1) n = 1;
  // Places beyond n or the fifteen stored digits read as zero, which pads large numbers: digits
  // 125 with n 3 and exponent 4 give "12500".
  auto digit = [&](int i) -> uint8_t { return static_cast<uint8_t>('0' + (i < 15 && i < n ? d->digits[i] : 0)); };
  bool zero = true;
  for (int i = 0; i < n; ++i) zero = zero && d->digits[i] == 0;
  if (zero) {
    t.put('0');
    // With n 3, zero is "0" under flag 1 and "0.00" otherwise; flag 2 keeps the point even for n
    // 1.
    if (flag != 1 && (n > 1 || flag == 2)) {
      t.put('.');
      for (int i = 1; i < n; ++i) t.put('0');
    }
    return 0;
  }
  int e = d->exponent;
  int count = n;
  if (flag == 1)
    while (count > 1 && d->digits[count - 1] == 0) --count;
  if (e >= 0 && e < n) {
    // Trimming zeros must not eat integer places: 100 trims to one digit, and exponent 2 raises
    // the count to three again.
    if (count < e + 1) count = e + 1;
    for (int i = 0; i <= e; ++i) t.put(digit(i));
    if (count > e + 1 || flag == 2) t.put('.');
    for (int i = e + 1; i < count; ++i) t.put(digit(i));
  } else if (e < 0) {
    t.put('0');
    t.put('.');
    // Exponent -3 needs two zeros after the point, as in 0.00125.
    for (int i = 0; i < -e - 1; ++i) t.put('0');
    for (int i = 0; i < count; ++i) t.put(digit(i));
  } else {
    for (int i = 0; i <= e; ++i) t.put(digit(i));
    if (flag == 2) t.put('.');
  }
  return d->sign;
}

void fmt_etoken_suffix(int exponent, char* out) {
  FmtText t(out);
  int a = exponent < 0 ? -exponent : exponent;
  t.put(kTokenExp);
  t.put(exponent < 0 ? kTokenNegative : '+');
  t.put(static_cast<uint8_t>('0' + a / 10 % 10));
  t.put(static_cast<uint8_t>('0' + a % 10));
}

int fmt_pow10_suffix(int exponent, char* out, int short_form) {
  FmtText t(out);
  int a = exponent < 0 ? -exponent : exponent;
  t.put_code(kTenMark);
  t.put_code(exponent < 0 ? kRaisedMinus : kRaisedPlus);
  // The short form drops a leading zero of the exponent; the result counts the two-byte codes
  // written, not bytes.
  bool one = short_form && a / 10 % 10 == 0;
  if (!one) t.put_code(static_cast<uint16_t>(kRaisedZero + a / 10 % 10));
  t.put_code(static_cast<uint16_t>(kRaisedZero + a % 10));
  return one ? 3 : 4;
}

int fmt_fraction_text(char* out, const FmtDigits* d) {
  FmtText t(out);
  for (int i = 0; i < d->fraction_count && i < 15; ++i)
    t.put(d->digits[i] == 10 ? kFractionMark : static_cast<uint8_t>('0' + d->digits[i]));
  return d->sign;
}
