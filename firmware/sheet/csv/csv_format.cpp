// The field text of a value: the real part only; fractions as "=n/d" or
// "=w+n/d", surds and multiples of pi as their decimals, every other real
// in all its digits with the chosen decimal mark.
#include <cstdio>
#include <cstring>

#include "firmware/format/result/fmt_result.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/sheet/csv/csv.h"

namespace {
constexpr uint16_t kFuncToPlain = 69;  // exact forms to their decimal value
constexpr uint8_t kFractionMark = 0xA;
constexpr uint8_t kSurdMark = 0xB;
constexpr uint8_t kPiMark = 0xC;
constexpr int kFormNibbles = 21;  // the nibbles after the length nibble
// The result formatter's mode that keeps all 15 digits (its mode 2 stops at 10, which
// would change the value in the file).
constexpr int kAllDigits = 3;

uint8_t nibble(const BcdReal& v, int k) {
  return static_cast<uint8_t>(k % 2 ? v.bytes[k / 2] & 0xF : v.bytes[k / 2] >> 4);
}
}  // namespace

uint32_t csv_format_fraction(const BcdReal* value, char* out) {
  out[0] = 0;
  const uint8_t sign = nibble(*value, 0);
  const int count = nibble(*value, 2) + 1;
  if ((sign != 1 && sign != 6) || nibble(*value, 1) != kFractionMark || count > 10) return 0;
  // Digit groups split at the separators; each group must hold digits.
  char groups[3][12] = {};
  int group = 0, used = 0;
  for (int k = 0; k < count && 3 + k < 3 + kFormNibbles; ++k) {
    const uint8_t d = nibble(*value, 3 + k);
    if (d == kFractionMark) {
      if (used == 0 || ++group > 2) return 0;
      used = 0;
    } else if (d <= 9) {
      groups[group][used++] = static_cast<char>('0' + d);
    } else {
      return 0;
    }
  }
  if (group == 0 || used == 0) return 0;
  const char* minus = sign == 6 ? "-" : "";
  int n = group == 1 ? std::snprintf(out, 64, "=%s%s/%s", minus, groups[0], groups[1])  // ascii: digits
                     : std::snprintf(out, 64,                                           // ascii: digits
                                     "=%s%s%s%s/%s", minus, groups[0], sign == 6 ? "-" : "+", groups[1], groups[2]);
  return n > 0 ? static_cast<uint32_t>(n) : 0;
}

uint32_t csv_format_cell(const CalcValue* value, char* out) {
  out[0] = 0;
  BcdReal real;
  std::memcpy(real.bytes, value->b, sizeof real.bytes);
  if (real.bytes[0] != kValErrorByte) real.bytes[0] &= 0x7F;  // the complex mark
  const uint8_t first = nibble(real, 0), kind = nibble(real, 1);
  if (first != 0 && first != 1 && first != 5 && first != 6) return 0;
  if (kind == kFractionMark) return csv_format_fraction(&real, out);
  if (kind == kSurdMark || kind == kPiMark) {
    BcdReal plain;
    num_func_exact(kFuncToPlain, &real, &plain);
    real = plain;
    if (nibble(real, 0) > 6 || nibble(real, 1) > 9) return 0;  // an error value
  }
  CalcValue whole{};
  std::memcpy(whole.b, real.bytes, sizeof real.bytes);
  char text[128] = {};
  fmt_real_full(&whole, text, kAllDigits);
  if (str_compare(text, "ERROR") == 0) return 0;
  uint32_t n = 0;
  for (const char* p = text; *p && n < kCsvFieldMax; ++p) {
    const uint8_t c = static_cast<uint8_t>(*p);
    out[n++] = c == 0x0F   ? 'E'
               : c == 0x87 ? '-'
               : c == 0x89 ? '+'
               : c == '.'  ? static_cast<char>(g_csv_settings.decimal_mark)
                           : *p;
  }
  out[n] = 0;
  return n;
}
