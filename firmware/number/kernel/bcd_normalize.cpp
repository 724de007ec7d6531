// Record-level digit machinery: zero tests, operand ordering and the
// normalisation applied after every arithmetic operation.
#include <cstring>

#include "firmware/number/kernel/bcd_kernel.h"
#include "firmware/number/kernel/bcd_state.h"

// Brings extended records to a single zero form, orders two operands by magnitude and normalises
// results. bcd_sign_differ leaves its verdict in g_bcd.sign_flag, which bcd_exp_compare reads, so
// it must run on the same pair before bcd_order_by_magnitude. bcd_store_normalize moves the first
// significant digit to digit 1, turning exponent overflow into infinity and underflow into zero.
static bool digits_all_zero(const uint8_t* d) {
  for (int i = 0; i < 12; ++i)
    if (d[i]) return false;
  return true;
}

int bcd_zero_canon(BcdExt* x) {
  uint16_t w = bcd_exp_word(x);
  if (w == 0 || w == kBcdSignBit || digits_all_zero(x->bytes)) {
    std::memset(x->bytes, 0, 14);
    return 0;
  }
  return 1;
}

int bcd_mantissa_compare(const BcdExt* a, const BcdExt* b) {
  for (int i = 0; i < 3; ++i) {
    uint32_t x = bcd_digit_word(a, i), y = bcd_digit_word(b, i);
    if (x != y) return x > y ? 1 : 2;
  }
  return 0;
}

void bcd_sign_differ(const BcdExt* a, const BcdExt* b) {
  bool na = bcd_exp_word(a) >= kBcdSignBit, nb = bcd_exp_word(b) >= kBcdSignBit;
  g_bcd.sign_flag = (na != nb) ? 5 : 0;
}

int bcd_exp_compare(const BcdExt* a, const BcdExt* b) {
  uint32_t wa = bcd_exp_word(a), wb = bcd_exp_word(b);
  // With unlike signs the larger word is the negative one, so only it loses the sign bit: 0x6002
  // against 0x1003 compares as 0x1002 and gives 2. With like signs the raw words already order the
  // magnitudes.
  if (g_bcd.sign_flag == 5) {
    if (wa > wb && wa >= kBcdSignBit) wa -= kBcdSignBit;
    else if (wb > wa && wb >= kBcdSignBit) wb -= kBcdSignBit;
  }
  if (wa == wb) return 0;
  return wa > wb ? 1 : 2;
}

static uint32_t magnitude_word(uint32_t w) { return w >= kBcdSignBit ? w - kBcdSignBit : w; }

uint32_t bcd_exp_difference(const BcdExt* a, const BcdExt* b) {
  // The offset of 1000 in both words cancels: 0x1005 and 0x6002 give 3.
  return bcd_word_sub(magnitude_word(bcd_exp_word(a)), magnitude_word(bcd_exp_word(b)));
}

void bcd_order_by_magnitude(const BcdExt** first, const BcdExt** second) {
  int c = bcd_exp_compare(*first, *second);
  if (c == 2 || (c == 0 && bcd_mantissa_compare(*first, *second) == 2)) {
    const BcdExt* t = *first;
    *first = *second;
    *second = t;
  }
}

void bcd_cancel_small(BcdExt* x) {
  // Digits 0-13 are bytes 0-6.
  for (int i = 0; i < 7; ++i)
    if (x->bytes[i]) return;
  std::memset(x->bytes + 7, 0, 5);
}

void bcd_store_normalize(BcdExt* x, const BcdAcc* in, uint16_t w) {
  BcdAcc acc = *in;
  if (acc.hi >= 10000000u) {
    // A carry into digit 0: one digit right, exponent up by one.
    bcd_acc_shr(&acc, 1);
    uint32_t nw = bcd_word_from_bin(bcd_word_to_bin(w) + 1);  // decimal word addition
    bcd_acc_store(&acc, x->bytes);
    // 0x1999 steps to 0x2000 and 0x6999 to 0x7000, one past the top exponent of each sign. The
    // setters rewrite bytes 0-3, so the digits have to be stored before them.
    if (nw >= 0x7000) {
      bcd_set_minus_inf(x);
    } else if (nw >= 0x2000 && nw < kBcdSignBit) {
      bcd_set_plus_inf(x);
    } else {
      bcd_set_exp_word(x, static_cast<uint16_t>(nw));
    }
    return;
  }
  if (w == 0 || w == kBcdSignBit || bcd_acc_is_zero(&acc)) {
    std::memset(x->bytes, 0, 14);
    return;
  }
  int lz = bcd_acc_leading_zeros(&acc);
  if (lz > 0) {
    bcd_acc_shl(&acc, lz);
    int32_t r = static_cast<int32_t>(bcd_word_to_bin(w)) - lz;  // decimal word subtraction
    uint32_t nw = r > 0 ? bcd_word_from_bin(static_cast<uint32_t>(r)) : 0;
    // A shift by 3 takes 0x1000 to 0x0997. A negative word that drops to 0x5000 or below has
    // underflowed: 0x5002 less 3 is 0x4999, in the gap between the two signs' ranges.
    if (nw == 0 || (nw >= 0x2000 && nw <= kBcdSignBit)) {
      std::memset(x->bytes, 0, 14);
      return;
    }
    w = static_cast<uint16_t>(nw);
  }
  bcd_acc_store(&acc, x->bytes);
  bcd_set_exp_word(x, w);
}

void bcd_normalize(BcdExt* x) {
  BcdAcc acc;
  bcd_acc_load(&acc, x->bytes);
  bcd_store_normalize(x, &acc, bcd_exp_word(x));
}
