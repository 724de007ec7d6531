// STAND-INS for the expression language until it exists: evaluation reads a
// plain decimal number (digits, one point, a leading minus or negative sign,
// an exponent after the x10 token) and reports Syntax ERROR for anything
// else; a value's text is its plain decimal digits.
// Delete this file when the expression language provides these functions.
#include <cstring>

#include "firmware/input/expr_services.h"
#include "firmware/number/stored/bcd_real.h"
#include "firmware/number/kernel/bcd_records.h"
#include "firmware/number/text/num_text.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/tokens/token_text.h"

namespace {
constexpr uint8_t kSyntaxError = 2;
constexpr uint8_t kTokenExp = 0x0F, kTokenNegative = 0x87, kTokenMinus = 0x99;

bool is_minus(uint8_t b) { return b == kTokenNegative || b == kTokenMinus || b == '-'; }
bool is_digit(uint8_t b) { return b >= '0' && b <= '9'; }
int input_char_width(uint8_t b) { return str_is_lead_byte(b) ? 2 : 1; }
}  // namespace

int expr_evaluate(const char** text, uint8_t* value, int mode) {
  (void)mode;
  const uint8_t* s = reinterpret_cast<const uint8_t*>(*text);
  char plain[64];
  int n = 0, i = 0, digits = 0, exp_digits = 0;
  bool point = false, exponent = false, ok = true;
  auto put = [&](char c) {
    if (n < static_cast<int>(sizeof plain) - 1) plain[n++] = c;
    else ok = false;
  };
  if (is_minus(s[i])) put('-'), ++i;
  for (; s[i] && ok; ++i) {
    uint8_t b = s[i];
    if (is_digit(b)) {
      put(static_cast<char>(b));
      ++(exponent ? exp_digits : digits);
    } else if (b == '.' && !point && !exponent) {
      point = true;
      put('.');
    } else if (b == kTokenExp && !exponent) {
      exponent = true;
      put('E');
      if (is_minus(s[i + 1])) put('-'), ++i;
    } else {
      break;
    }
  }
  plain[n] = 0;
  std::memset(value, 0, 24);
  if (!ok || s[i] != 0 || digits == 0 || (exponent && (exp_digits == 0 || exp_digits > 3))) {
    value[0] = 0xF0;
    value[1] = kSyntaxError;
    // Stopped after the character it could not take.
    *text += s[i] ? i + input_char_width(s[i]) : i;
    return 0;
  }
  BcdWork w;
  num_parse_text(plain, &w);
  BcdReal r;
  num_from_work(&w, &r);
  std::memcpy(value, r.bytes, 12);
  *text += i;
  return 1;
}

void val_to_text_plain(const uint8_t* value, char* out, int capacity) {
  if (capacity < 1) return;
  out[0] = 0;
  if (capacity < 24) return;
  BcdReal r;
  std::memcpy(r.bytes, value, 12);
  BcdWork w;
  num_to_work(&r, &w);
  uint16_t word = bcd_exp_word(&w);
  if (word == 0 || (w.bytes[0] & 0xF) == 0) {
    std::strcpy(out, "0");
    return;
  }
  bool negative = (word & 0xF000) >= kBcdSignBit;
  if (negative) word = static_cast<uint16_t>(word - kBcdSignBit);
  int e = ((word >> 12) & 0xF) * 1000 + ((word >> 8) & 0xF) * 100 + ((word >> 4) & 0xF) * 10 + (word & 0xF) - 1000;
  char digits[16];
  int nd = 0;
  for (int i = 1; i <= 15; ++i) digits[nd++] = static_cast<char>('0' + bcd_nibble(w.bytes, i));
  while (nd > 1 && digits[nd - 1] == '0') --nd;
  int n = 0;
  if (negative) out[n++] = static_cast<char>(kTokenNegative);
  if (e >= 0 && e < 15) {
    for (int i = 0; i <= e || i < nd; ++i) {
      if (i == e + 1) out[n++] = '.';
      out[n++] = i < nd ? digits[i] : '0';
    }
  } else if (e < 0 && e >= -4) {
    out[n++] = '0';
    out[n++] = '.';
    for (int i = -1; i > e; --i) out[n++] = '0';
    for (int i = 0; i < nd; ++i) out[n++] = digits[i];
  } else {
    out[n++] = digits[0];
    if (nd > 1) out[n++] = '.';
    for (int i = 1; i < nd; ++i) out[n++] = digits[i];
    out[n++] = static_cast<char>(kTokenExp);
    if (e < 0) out[n++] = static_cast<char>(kTokenNegative), e = -e;
    if (e >= 100) out[n++] = static_cast<char>('0' + e / 100);
    if (e >= 10) out[n++] = static_cast<char>('0' + e / 10 % 10);
    out[n++] = static_cast<char>('0' + e % 10);
  }
  out[n] = 0;
}
