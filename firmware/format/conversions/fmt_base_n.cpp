// Base-N display: binary (16 bits), octal, hexadecimal (32 bits, two's
// complement, leading zeros written) and decimal.
#include <cstring>

#include "firmware/format/conversions/fmt_conversions.h"
#include "firmware/format/digits/fmt_text.h"
#include "firmware/format/result/fmt_result.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/number/typed/typed.h"

namespace {
// Writes a calculator value as Base-N text. fmt_base_n settles the base, makes the value plain and
// answers MaERROR for error and complex values. For bases other than decimal, an array of single
// bits, lowest bit first, is grouped into digits from the top down by the fmt_bits_ writers.
enum class Base { Decimal, Hex, Binary, Octal };
constexpr uint8_t kTokenNegative = 0x87, kHexDigitTen = 0x1A;
constexpr uint8_t kBitsSetting16 = 1, kBitsSetting32 = 2;

Base base_of(int kind, int code) {
  switch (kind) {
    case kFmtKindDecimal:
      return Base::Decimal;
    case kFmtKindHex:
      return Base::Hex;
    case kFmtKindBinary:
      return Base::Binary;
    case kFmtKindOctal:
      return Base::Octal;
    default:
      break;
  }
  return code == 1 ? Base::Binary : code == 7 ? Base::Octal : code == 9 ? Base::Decimal : Base::Hex;
}

int bits_value(const int32_t* bits, int low, int count) {
  int v = 0;
  // Starts at the highest entry of the group, so entries 0, 1, 1 from low upwards build 1, then 3,
  // then 6.
  for (int i = low + count - 1; i >= low; --i) v = v * 2 + (bits[i] != 0);
  return v;
}

char* ma_error(char* out) {
  std::strcpy(out, "MaERROR");  // ascii
  return out;
}
}  // namespace

char* fmt_bits_binary(const int32_t bits[33], char* out) {
  FmtText t(out);
  for (int i = 15; i >= 0; --i) t.put(bits[i] ? '1' : '0');
  return out;
}

char* fmt_bits_octal(int32_t bits[33], char* out) {
  FmtText t(out);
  // Eleven octal digits cover 33 bits. The top digit reads entries 30 to 32, so the extra entry
  // must be zero, which keeps that digit at 3 or less.
  bits[32] = 0;
  for (int d = 10; d >= 0; --d) t.put(static_cast<uint8_t>('0' + bits_value(bits, 3 * d, 3)));
  return out;
}

char* fmt_bits_hex(const int32_t bits[33], char* out) {
  FmtText t(out);
  for (int d = 7; d >= 0; --d) {
    int v = bits_value(bits, 4 * d, 4);
    t.put(static_cast<uint8_t>(v < 10 ? '0' + v : kHexDigitTen + v - 10));
  }
  return out;
}

char* fmt_base_n(const int* kind, const CalcValue* value, char* out, int code) {
  Base base = base_of(kind ? *kind : 0, code);
  CalcValue v{};
  fmt_val_to_plain(value, &v);
  if (val_is_error(v.b) || val_is_complex(v.b)) return ma_error(out);
  BcdReal x;
  std::memcpy(x.bytes, v.b, 12);
  int32_t bits[33] = {};
  // Decimal passes through here too, although its bits go unused: a value that num_to_bits refuses
  // ends as MaERROR in every base.
  if (!num_to_bits(&x, bits, base == Base::Binary ? kBitsSetting16 : kBitsSetting32)) return ma_error(out);
  switch (base) {
    case Base::Binary:
      return fmt_bits_binary(bits, out);
    case Base::Octal:
      return fmt_bits_octal(bits, out);
    case Base::Hex:
      return fmt_bits_hex(bits, out);
    case Base::Decimal:
      break;
  }
  FmtDigits d;
  if (fmt_unpack_digits(x.bytes, &d) != 0) return ma_error(out);
  char digits[kFmtTextSize];
  // The digit text carries no sign, so a negative value gets its token put in front.
  int sign = fmt_digit_text(1, 10, digits, &d);
  FmtText t(out);
  if (sign < 0) t.put(kTokenNegative);
  t.add(digits);
  return out;
}
