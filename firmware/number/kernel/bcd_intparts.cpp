// Integer parts, rounding to an integer or to n digits, the trailing-digit
// tidy, integer conversions, the exponent as a value and scaling by 10^n.
#include <cstring>

#include "firmware/number/kernel/bcd_fixed.h"
#include "firmware/number/kernel/bcd_kernel.h"
#include "firmware/number/kernel/bcd_state.h"

// Cuts, rounds and rescales decimal records by working on their digits and exponent word
// separately. Digit changes load the record into an accumulator, mask, shift or add there, and
// store it back through bcd_store_normalize, which settles leading zeros and carries. Exponent
// words are decimal with 1000 added, and a negative number has kBcdSignBit on top, so scaling
// touches the word alone. Working-form scaling and the tidy carry go through an extended record,
// the latter in scratch record 0 of g_bcd.
static bool is_zero_record(const BcdExt* x) {
  uint16_t w = bcd_exp_word(x);
  if (w == 0 || w == kBcdSignBit) return true;
  for (int i = 0; i < 12; ++i)
    if (x->bytes[i]) return false;
  return true;
}

static int exponent_of(const BcdExt* x) { return bcd_exponent_of(bcd_exp_ptr(x)); }

void bcd_int(BcdExt* x) {
  if (is_zero_record(x)) {
    bcd_clear_ext(x);
    return;
  }
  int e = exponent_of(x);
  if (e < 0) {
    bcd_clear_ext(x);
    return;
  }
  // From exponent 22 on, all 23 digits lie before the decimal point.
  if (e >= 22) return;
  BcdAcc acc;
  bcd_acc_load(&acc, x->bytes);
  bcd_acc_and_mask(&acc, e + 2);  // the tag position and D1..D(e+1)
  bcd_store_normalize(x, &acc, bcd_exp_word(x));
}

void bcd_frac(BcdExt* x) {
  if (is_zero_record(x)) {
    bcd_clear_ext(x);
    return;
  }
  int e = exponent_of(x);
  // Below 1 in magnitude the number is already its own fraction.
  if (e < 0) return;
  if (e >= 22) {
    bcd_clear_ext(x);
    return;
  }
  bool neg = bcd_exp_word(x) >= kBcdSignBit;
  BcdAcc acc;
  bcd_acc_load(&acc, x->bytes);
  // Moves the first decimal to D1, which is why the word below stands for exponent -1. For 12.034
  // the digits become 034, and normalising gives 3.4E-2.
  bcd_acc_shl(&acc, e + 1);
  acc.hi %= 10000000u;  // clear the tag position
  bcd_store_normalize(x, &acc, neg ? 0x5999 : 0x0999);
}

void bcd_intg(BcdExt* x) {
  BcdExt copy = *x;
  bcd_int(x);
  bool neg = bcd_exp_word(&copy) >= kBcdSignBit;
  // Truncation moved a negative value up, so one is subtracted: -2.5 becomes -2 and then -3, while
  // -2 compares equal and stays.
  if (neg && (std::memcmp(copy.bytes, x->bytes, 12) != 0 || bcd_exp_word(&copy) != bcd_exp_word(x))) {
    BcdExt m1;
    std::memset(m1.bytes, 0, 16);
    m1.bytes[0] = 0x01;
    bcd_set_exp_word(&m1, 0x6000);
    bcd_add(x, &m1);
  }
}

void bcd_round_int(BcdExt* x) {
  BcdExt half;
  std::memset(half.bytes, 0, 16);
  half.bytes[0] = 0x05;
  // The half takes the sign of x so that halves move away from zero: 2.5 gives 3 and -2.5 gives
  // -3.
  bcd_set_exp_word(&half, bcd_exp_word(x) >= kBcdSignBit ? 0x5999 : 0x0999);
  bcd_add(x, &half);
  bcd_int(x);
}

static void round_at(BcdExt* x, int n, unsigned digit) {
  if (bcd_tag(x) != kBcdTagNumber) return;
  if (n > 23) return;
  // At n = 1 just the carry out of D1 survives, so 7 rounds to 10 and 3 to 0 when 5 is added.
  if (n < 1) n = 1;
  BcdAcc acc;
  bcd_acc_load(&acc, x->bytes);
  bcd_acc_add_at(&acc, n, digit);
  bcd_acc_and_mask(&acc, n);  // nibbles 0..n-1
  bcd_store_normalize(x, &acc, bcd_exp_word(x));
}

void bcd_round_digits(BcdExt* x, int n) { round_at(x, n, 5); }
void bcd_round_up_digits(BcdExt* x, int n) { round_at(x, n, 9); }

// Clears near-miss tails in D12..D15: 1.99999999999995 ends in 9995 and becomes 2, a tail of 0009
// or less is dropped, and one in between is left as it is.
void bcd_tidy(BcdWork* x) {
  if (bcd_tag(x) != kBcdTagNumber || bcd_exp_word(x) == 0) return;
  unsigned g = 0;
  for (int i = 12; i <= 15; ++i) g = g * 10u + bcd_nibble(x->bytes, i);
  if (g >= 9991) {
    // One more at D11, carried through D1 into the tag position.
    BcdExt* t = &g_bcd.scratch[0];
    bcd_unpack(x, t);
    BcdAcc acc;
    bcd_acc_load(&acc, t->bytes);
    // The old tail must go before the carry is added, or it would remain below D11.
    bcd_acc_and_mask(&acc, 12);
    bcd_acc_add_at(&acc, 11, 1);
    bcd_store_normalize(t, &acc, bcd_exp_word(t));
    bcd_pack(t, x);
  } else if (g > 9) {
    return;
  }
  for (int i = 12; i <= 15; ++i) bcd_set_nibble(x->bytes, i, 0);
}

// The integer digits D1..D(e+1) of an integral value, in 64 bits (wrapping
// for values far outside the range the callers guarantee).
static uint64_t integer_magnitude(const BcdWork* x) {
  uint16_t w = bcd_exp_word(x);
  if (w == 0 || w == kBcdSignBit) return 0;
  int e = bcd_exponent_of(bcd_exp_ptr(x));
  if (e < 0) return 0;
  uint64_t v = 0;
  for (int i = 1; i <= e + 1 && i <= 15; ++i) v = v * 10u + (bcd_nibble(x->bytes, i) % 10u);
  // The record holds 15 digits, so further integer places are zeros: 5E16 reads as 5 * 10^14 and
  // is then multiplied by ten twice.
  for (int i = 16; i <= e + 1 && i <= 40; ++i) v *= 10u;
  return v;
}

void bcd_to_int32(const BcdWork* x, int32_t* out) {
  uint64_t m = integer_magnitude(x);
  uint32_t v = static_cast<uint32_t>(m);
  // Negating the unsigned value avoids signed overflow and gives -2147483648 correctly from a
  // magnitude of 2^31.
  if (bcd_exp_word(x) >= kBcdSignBit) v = 0u - v;
  *out = static_cast<int32_t>(v);
}

void bcd_to_int16(const BcdWork* x, int16_t* out) {
  uint64_t m = integer_magnitude(x);
  uint16_t v = static_cast<uint16_t>(m);
  if (bcd_exp_word(x) >= kBcdSignBit) v = static_cast<uint16_t>(0u - v);
  *out = static_cast<int16_t>(v);
}

void bcd_exponent_value(BcdWork* x) {
  uint16_t w = bcd_exp_word(x);
  if (w == 0 || w == kBcdSignBit) return;
  BcdExt t;
  // The sign of x is removed first, so -450 gives 2, the same as 450.
  bcd_exp_to_integer(static_cast<uint16_t>(w >= kBcdSignBit ? w - kBcdSignBit : w), &t);
  bcd_pack(&t, x);
}

// The new exponent word after scaling, or 0 for zero, 0xFFFF for +infinity,
// 0xFFFE for -infinity.
static uint32_t scaled_word(uint16_t w, int n) {
  bool neg = w >= kBcdSignBit;
  uint32_t bn = bcd_bin_to_bcd(static_cast<uint32_t>(n < 0 ? -n : n));
  uint32_t nw;
  if (n >= 0) {
    nw = bcd_word_add(w, bn);
  } else {
    // Stops the subtraction from going below zero. Otherwise word 0x1003 with n = -5 gives 0x0998,
    // exponent -2.
    if (bn >= w) return 0;
    nw = bcd_word_sub(w, bn);
  }
  if (!neg && nw >= 0x2000) return 0xFFFF;
  if (neg && nw >= 0x7000) return 0xFFFE;
  // A negative number whose word falls to the sign bit or lower has underflowed; kept, it would
  // read as a positive number.
  if (neg && nw <= kBcdSignBit) return 0;
  return nw;
}

void bcd_scale10(BcdWork* x, int16_t n) {
  BcdExt t;
  bcd_unpack(x, &t);
  bcd_scale10_ext(&t, n);
  bcd_pack(&t, x);
}

void bcd_scale10_ext(BcdExt* x, int16_t n) {
  uint16_t w = bcd_exp_word(x);
  // Without this, scaling would give zero a nonzero exponent word.
  if (w == 0 || w == kBcdSignBit) return;  // zero stays zero
  uint32_t nw = scaled_word(w, n);
  if (nw == 0) {
    bcd_clear_ext(x);
  } else if (nw == 0xFFFF) {
    bcd_set_plus_inf(x);
  } else if (nw == 0xFFFE) {
    bcd_set_minus_inf(x);
  } else {
    bcd_set_exp_word(x, static_cast<uint16_t>(nw));
  }
}
