// Conversions between packed BCD words and binary, and decimal word
// arithmetic (used on digit words and on exponent words alike).
#include "firmware/number/kernel/bcd_state.h"

BcdKernelState g_bcd;

const uint64_t bcd_pow10_table[20] = {
    1ull, 10ull, 100ull, 1000ull, 10000ull, 100000ull, 1000000ull, 10000000ull,
    100000000ull, 1000000000ull, 10000000000ull, 100000000000ull, 1000000000000ull,
    10000000000000ull, 100000000000000ull, 1000000000000000ull, 10000000000000000ull,
    100000000000000000ull, 1000000000000000000ull, 10000000000000000000ull};

uint32_t bcd_bcd_to_bin(uint32_t w) {
  return bcd_word_to_bin(w & 0x000FFFFFu);
}

uint32_t bcd_bin_to_bcd(uint32_t v) {
  if (v < 10u) return v;
  return bcd_word_from_bin(v % 100000u);
}

uint32_t bcd_word_addsub(uint32_t x, uint32_t y, uint32_t* flags) {
  int64_t bx = bcd_word_to_bin(x), by = bcd_word_to_bin(y);
  uint32_t f = flags ? *flags : 1u;
  int64_t extra = (f & 4u) ? 1 : ((f & 2u) ? g_bcd.carry : 0);
  int64_t r;
  uint32_t carry = 0;
  if (f & 1u) {
    r = bx + by + extra;
    if (r > 99999999) { r -= kBcdWordBase; carry = 1; }
  } else {
    r = bx - by - extra;
    if (r < 0) { r += kBcdWordBase; carry = 1; }
  }
  g_bcd.carry = carry;
  if (flags) *flags = (f & ~0x1000u) | (carry << 12);
  // Damaged words can leave r outside 0..10^8-1; the cast keeps it defined.
  return bcd_word_from_bin(static_cast<uint32_t>(r));
}

uint32_t bcd_word_add(uint32_t x, uint32_t y) {
  uint32_t f = 1;
  return bcd_word_addsub(x, y, &f);
}

uint32_t bcd_word_sub(uint32_t x, uint32_t y) {
  uint32_t f = 0;
  return bcd_word_addsub(x, y, &f);
}
