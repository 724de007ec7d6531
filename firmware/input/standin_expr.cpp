// STAND-IN for the formatter's text of a field's current value until the
// formatters provide it: its plain decimal digits.
// Delete this file when the formatters provide val_to_text_plain.
#include <cstring>

#include "firmware/input/expr_services.h"
#include "firmware/number/stored/bcd_real.h"
#include "firmware/number/kernel/bcd_records.h"
#include "firmware/number/text/num_text.h"

namespace {
constexpr uint8_t kTokenExp = 0x0F, kTokenNegative = 0x87;
}  // namespace

// Unpacks the value into a work record, reads its exponent and 15 digits, and picks plain notation
// for exponents -4 to 14 and exponent notation outside that range.
void val_to_text_plain(const uint8_t* value, char* out, int capacity) {
  if (capacity < 1) return;
  out[0] = 0;
  // The longest text is a sign, 15 digits, a point, the exponent token, its sign and three
  // exponent digits: 22 characters and the terminator. A smaller buffer gets an empty string.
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
  // Four decimal digits with 1000 added: the word 0x1002 gives 1002 - 1000 = 2.
  int e = ((word >> 12) & 0xF) * 1000 + ((word >> 8) & 0xF) * 100 + ((word >> 4) & 0xF) * 10 + (word & 0xF) - 1000;
  char digits[16];
  int nd = 0;
  for (int i = 1; i <= 15; ++i) digits[nd++] = static_cast<char>('0' + bcd_nibble(w.bytes, i));
  while (nd > 1 && digits[nd - 1] == '0') --nd;
  int n = 0;
  if (negative) out[n++] = static_cast<char>(kTokenNegative);
  if (e >= 0 && e < 15) {
    // Zeros fill up to the units place: digits "15" with e = 2 give "150", while "1234" gives
    // "123.4".
    for (int i = 0; i <= e || i < nd; ++i) {
      if (i == e + 1) out[n++] = '.';
      out[n++] = i < nd ? digits[i] : '0';
    }
  } else if (e < 0 && e >= -4) {
    out[n++] = '0';
    out[n++] = '.';
    // For e = -3 this adds two zeros, so the digit 5 becomes "0.005".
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
