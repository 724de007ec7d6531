// Operand checks of bcdtool.
#include "tools/bcdtool/bcdtool_checks.h"

#include <string>

#include "tools/bcdtool/bcdtool.h"

// Removes the sign offset and then wants four decimal digits in 0x0001-0x1999. 0x6999 becomes
// 0x1999 and passes, 0x0A00 fails on its digit A, and the bare sign value becomes 0 and fails.
static bool valid_word(uint16_t w) {
  if (w >= kBcdSignBit) w = static_cast<uint16_t>(w - kBcdSignBit);
  if (w == 0 || w > 0x1999) return false;
  for (int i = 0; i < 4; ++i)
    if (((w >> (4 * i)) & 0xF) > 9) return false;
  return true;
}

// Nibble 0 is the tag, so digit i is nibble i. A number with only zero digits must have the
// exponent word 0.
static bool number_bytes(const uint8_t* d, int ndigits, uint16_t w) {
  if ((d[0] >> 4) != kBcdTagNumber) return false;
  bool all_zero = true;
  for (int i = 1; i <= ndigits; ++i) {
    unsigned v = bcd_nibble(d, i);
    if (v > 9) return false;
    if (v) all_zero = false;
  }
  if (all_zero) return w == 0;
  return bcd_nibble(d, 1) != 0 && valid_word(w);
}

bool bcdtool_is_number(const BcdExt* x) { return number_bytes(x->bytes, 23, bcd_exp_word(x)); }
bool bcdtool_is_number(const BcdWork* x) { return number_bytes(x->bytes, 15, bcd_exp_word(x)); }

bool bcdtool_is_zero(const BcdExt* x) { return bcd_exp_word(x) == 0; }
bool bcdtool_is_negative(const BcdExt* x) { return bcd_exp_word(x) >= kBcdSignBit; }

bool bcdtool_is_integer(const BcdExt* x) {
  if (bcdtool_is_zero(x)) return true;
  int e = bcd_exponent_of(bcd_exp_ptr(x));
  if (e < 0) return false;
  // The first e + 1 digits are the integer part. For 12.5, e is 1 and nibble 3 holds the 5, so the
  // answer is false.
  for (int i = e + 2; i <= 23; ++i)
    if (bcd_nibble(x->bytes, i)) return false;
  return true;
}

// Compares a copy made positive, so x stays unchanged. The answer is 1 for equal, 2 for below and
// 4 for above. The parse result is not looked at, so limit must be readable text.
static int compare_abs(const BcdExt* x, const char* limit) {
  BcdExt a = *x, b;
  bcdtool_parse_ext(limit, &b);
  if (bcdtool_is_negative(&a)) bcd_negate(bcd_exp_ptr(&a));
  return bcd_compare_ext(&a, &b);
}

bool bcdtool_abs_below(const BcdExt* x, const char* limit) { return compare_abs(x, limit) == 2; }
bool bcdtool_abs_above(const BcdExt* x, const char* limit) { return compare_abs(x, limit) == 4; }
bool bcdtool_abs_equal(const BcdExt* x, const char* limit) { return compare_abs(x, limit) == 1; }
