// Helpers shared by the hyperbolic functions, the series entries and the
// permutation loops.
#include <cstring>

#include "firmware/number/kernel/bcd_kernel.h"
#include "firmware/number/kernel/bcd_state.h"

// Prepares operands for the hyperbolic and series code and converts between records, exponent
// words and binary integers. Scratch records 2 and 3 of g_bcd carry state from one call to the
// next: the exponential pair leaves e^x and its reciprocal there for the negation step, while
// squaring leaves x^2 and x for the series terms. The two uses overwrite each other, so each
// sequence must finish before the other begins.
int bcd_exp_pair(BcdExt* x) {
  bcd_exp(x);
  uint16_t w = bcd_exp_word(x);
  if (x->bytes[0] >= 0x40 || w == 0 || w == kBcdSignBit) return 1;
  g_bcd.scratch[2] = *x;
  BcdExt* inv = &g_bcd.scratch[3];
  *inv = bcd_const_one;
  bcd_div(inv, x);
  return 0;
}

void bcd_exp_pair_negate(BcdExt* x, int flag) {
  // Both members of the pair are positive, so adding the sign bit negates one, and a later
  // addition yields E - 1/E or its opposite.
  BcdExt* target = flag < 1 ? &g_bcd.scratch[3] : x;
  uint16_t w = bcd_exp_word(target);
  if (w != 0) bcd_set_exp_word(target, static_cast<uint16_t>(w + kBcdSignBit));
}

void bcd_square_scratch(const BcdExt* x) {
  g_bcd.scratch[2] = *x;
  g_bcd.scratch[3] = *x;
  bcd_mul(&g_bcd.scratch[2], x);
}

// Needs bcd_square_scratch first. Each call raises the stored power by x^2, so the first call adds
// c/d * x^3 and the second c/d * x^5.
void bcd_series_term(BcdExt* x, const BcdExt* c, const BcdExt* d) {
  BcdExt* power = &g_bcd.scratch[3];
  bcd_mul(power, &g_bcd.scratch[2]);
  BcdExt term = *c;
  bcd_mul(&term, power);
  bcd_div(&term, d);
  bcd_add(x, &term);
}

// Below 2 it returns 0 and leaves out untouched; n = 2 still yields 1.
int bcd_factorial_step(const BcdExt* n, BcdExt* out) {
  BcdExt two;
  std::memset(two.bytes, 0, 16);
  two.bytes[0] = 0x02;
  bcd_set_exp_word(&two, kBcdExpOne);
  if (bcd_compare_ext(n, &two) == 2) return 0;
  *out = *n;
  // A copy, because bcd_sub negates its second operand in place.
  BcdExt m1 = bcd_const_one;
  bcd_sub(out, &m1);
  return 1;
}

// The integer digits D1..D(e+1) of x, read as a binary number.
static uint64_t integer_digits(const BcdExt* x, int max_e) {
  int e = bcd_exponent_of(bcd_exp_ptr(x));
  if (e < 0 || bcd_exp_word(x) == 0) return 0;
  // A larger exponent is cut to the leading max_e + 1 digits, so the result is then not the value
  // of x.
  if (e > max_e) e = max_e;
  uint64_t v = 0;
  for (int i = 1; i <= e + 1; ++i) v = v * 10u + bcd_nibble(x->bytes, i) % 10u;
  return v;
}

// The sign is ignored, and ten digits can exceed 32 bits: 9999999999 wraps to 1410065407.
uint32_t bcd_int_to_bin32(const BcdExt* x) { return static_cast<uint32_t>(integer_digits(x, 9)); }
uint32_t bcd_int_to_bin16(const BcdExt* x) { return static_cast<uint32_t>(integer_digits(x, 4)); }

uint32_t bcd_exp_halve(uint32_t bcd, int* odd) {
  uint32_t v = bcd_word_to_bin(bcd);
  *odd = static_cast<int>(v & 1u);
  return bcd_word_from_bin(v >> 1);
}

void bcd_exp_to_integer(uint16_t word, BcdExt* out) {
  std::memset(out->bytes, 0, 16);
  uint8_t w[2];
  bcd_store_u16le(w, word);
  int e = bcd_exponent_of(w);
  if (e == 0 || e == -1000) return;
  // Three digits at the top of the digit word, leading zeros shifted out.
  unsigned digits = static_cast<unsigned>(e < 0 ? -e : e);
  // Starts as for a three-digit number and drops by one per leading zero: exponent -7 becomes
  // digits 700 with word 0x6000, which is -7.
  uint16_t ew = e < 0 ? 0x6002 : 0x1002;
  while (digits < 100u) {
    digits *= 10u;
    --ew;
  }
  bcd_set_nibble(out->bytes, 1, digits / 100u);
  bcd_set_nibble(out->bytes, 2, digits / 10u % 10u);
  bcd_set_nibble(out->bytes, 3, digits % 10u);
  bcd_set_exp_word(out, ew);
}

void bcd_ext_from_int(BcdExt* x, long v) {
  std::memset(x->bytes, 0, 16);
  if (v == 0) return;
  bool neg = v < 0;
  // Negating in unsigned arithmetic also handles the most negative long, whose magnitude a long
  // cannot hold.
  unsigned long m = neg ? 0ul - static_cast<unsigned long>(v) : static_cast<unsigned long>(v);
  int nd = 0;
  for (unsigned long t = m; t; t /= 10u) ++nd;
  // Fills from the units digit upward; -120 puts 1, 2, 0 at D1..D3 and gets word 0x6002.
  for (int i = nd; i >= 1; --i, m /= 10u) bcd_set_nibble(x->bytes, i, static_cast<unsigned>(m % 10u));
  uint16_t w = static_cast<uint16_t>(bcd_bin_to_bcd(static_cast<uint32_t>(1000 + nd - 1)));
  bcd_set_exp_word(x, neg ? static_cast<uint16_t>(w + kBcdSignBit) : w);
}
