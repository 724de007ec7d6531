// Decimal fields: an optional sign, integer digits, the decimal mark and
// fraction digits, an exponent; joined into 15 significant digits with the
// 16th rounded half up.
#include <cstring>

#include "firmware/sheet/csv/csv.h"
#include "firmware/sheet/csv/csv_internal.h"

namespace {
constexpr int kDigits = 15;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Rounds `count` significant digits to 15 (a 16th of 5 or more rounds up,
// carrying through nines) into out[15]; a carry out of the first digit
// makes 1 followed by zeros and raises the exponent.
void csv_round_mantissa(const uint8_t* digits, uint32_t count, uint8_t* out, int* exponent) {
  std::memset(out, 0, kDigits);
  for (uint32_t k = 0; k < count && k < kDigits; ++k) out[k] = digits[k];
  if (count <= kDigits || digits[kDigits] < 5) return;
  for (int k = kDigits - 1; k >= 0; --k) {
    if (out[k] < 9) {
      ++out[k];
      return;
    }
    out[k] = 0;
  }
  out[0] = 1;
  ++*exponent;
}

int csv_parse_decimal(const char* text, uint32_t length, BcdReal* out) {
  uint32_t i = 0;
  int sign = 1;
  if (i < length && (text[i] == '+' || text[i] == '-')) sign = text[i++] == '-' ? -1 : 1;
  // Integer and fraction digits in one run; `point` digits lie before the mark.
  uint8_t digits[kCsvFieldMax];
  uint32_t count = 0;
  int point = 0;
  while (i < length && is_digit(text[i])) digits[count++] = static_cast<uint8_t>(text[i++] - '0');
  point = static_cast<int>(count);
  if (i < length && static_cast<uint8_t>(text[i]) == g_csv_settings.decimal_mark) {
    ++i;
    while (i < length && is_digit(text[i])) digits[count++] = static_cast<uint8_t>(text[i++] - '0');
  }
  int written = 0;
  if (i < length && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    int exp_sign = 1;
    if (i < length && (text[i] == '+' || text[i] == '-')) exp_sign = text[i++] == '-' ? -1 : 1;
    uint32_t first = i;
    while (i < length && text[i] == '0') ++i;
    uint32_t kept = 0;
    while (i < length && is_digit(text[i])) {
      if (++kept > 2) return 0;  // more than two exponent digits beyond the leading zeros
      written = written * 10 + (text[i++] - '0');
    }
    if (i == first) return 0;  // "E" with no digits
    written *= exp_sign;
  }
  if (i != length) return 0;  // something follows the number
  uint32_t lead = 0;
  while (lead < count && digits[lead] == 0) ++lead;
  if (lead == count) {
    std::memset(out->bytes, 0, sizeof out->bytes);  // zero is always positive
    return 1;
  }
  int exponent = point - 1 - static_cast<int>(lead) + written;
  uint8_t mantissa[kDigits];
  csv_round_mantissa(digits + lead, count - lead, mantissa, &exponent);
  return csv_store_decimal(sign, exponent, mantissa, out) ? 1 : 0;
}
}  // namespace

void csv_set_unusable(BcdReal* out) {
  std::memset(out->bytes, 0, sizeof out->bytes);
  out->bytes[0] = kValErrorByte;
}

bool csv_store_decimal(int sign, int exponent, const uint8_t* digits, BcdReal* out) {
  if (exponent < -99 || exponent > 99) return false;
  const int biased = exponent + 100;  // 1..199: hundreds, tens, units
  uint8_t nibbles[18] = {};
  nibbles[0] = static_cast<uint8_t>(biased / 100 + (sign < 0 ? 5 : 0));
  nibbles[1] = static_cast<uint8_t>(biased / 10 % 10);
  nibbles[2] = static_cast<uint8_t>(biased % 10);
  for (int k = 0; k < kDigits; ++k) nibbles[3 + k] = digits[k];
  std::memset(out->bytes, 0, sizeof out->bytes);
  for (int k = 0; k < 18; k += 2) out->bytes[k / 2] = static_cast<uint8_t>(nibbles[k] << 4 | nibbles[k + 1]);
  return true;
}

int csv_parse_number(const char* text, uint32_t length, BcdReal* out) {
  csv_set_unusable(out);
  if (!text || length == 0 || length > kCsvFieldMax) return 0;
  BcdReal value;
  int ok = text[0] == '=' ? csv_parse_fraction(text + 1, length - 1, &value) : csv_parse_decimal(text, length, &value);
  if (ok) *out = value;
  return ok;
}
