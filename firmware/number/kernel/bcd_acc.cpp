// The 24-digit accumulators: load, store, add, subtract, compare, shift.
#include <array>
#include <utility>

#include "firmware/number/kernel/bcd_state.h"

static const uint64_t* const p10 = bcd_pow10_table;

// The twelve bytes are read as three big-endian words of eight digits: hi takes digits 0-7, lo
// takes digits 8-23.
void bcd_acc_load(BcdAcc* acc, const uint8_t* d) {
  uint64_t w0 = bcd_word_to_bin(bcd_load_u32be(d));
  uint64_t w1 = bcd_word_to_bin(bcd_load_u32be(d + 4));
  uint64_t w2 = bcd_word_to_bin(bcd_load_u32be(d + 8));
  // Nibbles above 9 can make a word reach 10^8; carry it upward so that the
  // accumulator stays in range (what reaches beyond digit 0 is lost).
  uint64_t lo = w1 * kBcdWordBase + w2;
  w0 += lo / kBcdLoBase;
  acc->lo = lo % kBcdLoBase;
  acc->hi = static_cast<uint32_t>(w0 % kBcdWordBase);
}

void bcd_acc_store(const BcdAcc* acc, uint8_t* d) {
  bcd_store_u32be(d, bcd_word_from_bin(acc->hi));
  bcd_store_u32be(d + 4, bcd_word_from_bin(static_cast<uint32_t>(acc->lo / kBcdWordBase)));
  bcd_store_u32be(d + 8, bcd_word_from_bin(static_cast<uint32_t>(acc->lo % kBcdWordBase)));
}

void bcd_acc_clear(BcdAcc* acc) {
  acc->hi = 0;
  acc->lo = 0;
}

// Both halves must be in range on entry, so one conditional subtraction each is enough. The sum is
// kept modulo 10^24, and the carry out of digit 0 goes to g_bcd.carry.
void bcd_acc_add(BcdAcc* x, const BcdAcc* y) {
  uint64_t lo = x->lo + y->lo;
  uint32_t c = 0;
  if (lo >= kBcdLoBase) { lo -= kBcdLoBase; c = 1; }
  uint32_t hi = x->hi + y->hi + c;
  c = 0;
  if (hi >= kBcdWordBase) { hi -= kBcdWordBase; c = 1; }
  x->lo = lo;
  x->hi = hi;
  g_bcd.carry = c;
}

// When x is below y the result wraps to 10^24 + x - y and g_bcd.carry is 1, so callers wanting a
// plain difference put the larger value in x.
void bcd_acc_sub(BcdAcc* x, const BcdAcc* y) {
  uint32_t borrow = 0;
  uint64_t lo;
  if (x->lo >= y->lo) {
    lo = x->lo - y->lo;
  } else {
    lo = x->lo + kBcdLoBase - y->lo;
    borrow = 1;
  }
  // The borrow is added to the subtrahend, since taking it from an x->hi of 0 would wrap the
  // unsigned value.
  uint32_t need = y->hi + borrow;
  uint32_t hi;
  borrow = 0;
  if (x->hi >= need) {
    hi = x->hi - need;
  } else {
    hi = x->hi + kBcdWordBase - need;
    borrow = 1;
  }
  x->lo = lo;
  x->hi = hi;
  g_bcd.carry = borrow;
}

int bcd_acc_ge(const BcdAcc* x, const BcdAcc* y) {
  if (x->hi != y->hi) return x->hi > y->hi;
  return x->lo >= y->lo;
}

int bcd_acc_is_zero(const BcdAcc* x) { return x->hi == 0 && x->lo == 0; }

// Shifts by a constant count, so that every division is by a constant.
template <int N>
static void shr_n(BcdAcc* x) {
  constexpr uint64_t P = bcd_pow10_const(N < 16 ? N : N - 16);
  if constexpr (N < 16) {
    // Q puts the digits leaving hi on top of lo. For N = 3 and hi = 12345678, 678 becomes the
    // first three digits of lo and hi becomes 12345.
    constexpr uint64_t Q = bcd_pow10_const(16 - N);
    uint64_t hi = x->hi;
    x->lo = x->lo / P + (hi % P) * Q;
    x->hi = static_cast<uint32_t>(hi / P);
  } else {
    x->lo = x->hi / P;
    x->hi = 0;
  }
}

template <int N>
static void shl_n(BcdAcc* x) {
  if constexpr (N < 16) {
    constexpr uint64_t P = bcd_pow10_const(N);
    constexpr uint64_t Q = bcd_pow10_const(16 - N);
    uint64_t top = 0;
    // From N = 8 on, all of hi's digits leave, so top stays 0. Below that, the modulus drops the
    // digits that would pass digit 0.
    if constexpr (N < 8) top = (x->hi % bcd_pow10_const(8 - N)) * P;
    // hi must be formed first, because it takes the upper N digits of lo before the next statement
    // overwrites them.
    x->hi = static_cast<uint32_t>((top + x->lo / Q) % kBcdWordBase);
    x->lo = (x->lo % Q) * P;
  } else {
    x->hi = static_cast<uint32_t>((x->lo % bcd_pow10_const(24 - N)) * bcd_pow10_const(N - 16));
    x->lo = 0;
  }
}

using ShiftFn = void (*)(BcdAcc*);

template <int... I>
static constexpr auto make_table(std::integer_sequence<int, I...>, bool left) {
  return left ? std::array<ShiftFn, sizeof...(I)>{shl_n<I + 1>...}
              : std::array<ShiftFn, sizeof...(I)>{shr_n<I + 1>...};
}

static constexpr auto kShr = make_table(std::make_integer_sequence<int, 23>{}, false);
static constexpr auto kShl = make_table(std::make_integer_sequence<int, 23>{}, true);

// A count of 0 or less changes nothing and 24 or more clears, which leaves 1..23, exactly the
// table's range.
void bcd_acc_shr(BcdAcc* x, int n) {
  if (n <= 0) return;
  if (n >= 24) { bcd_acc_clear(x); return; }
  kShr[n - 1](x);
}

void bcd_acc_shl(BcdAcc* x, int n) {
  if (n <= 0) return;
  if (n >= 24) { bcd_acc_clear(x); return; }
  kShl[n - 1](x);
}

// Digit 0 is the most significant: i = 7 is the units place of hi, i = 8 the top digit of lo.
unsigned bcd_acc_digit(const BcdAcc* x, int i) {
  if (i < 8) return static_cast<unsigned>((x->hi / p10[7 - i]) % 10u);
  return static_cast<unsigned>((x->lo / p10[23 - i]) % 10u);
}

void bcd_acc_set_digit_one(BcdAcc* x, int i, unsigned d) {
  bcd_acc_clear(x);
  bcd_acc_add_at(x, i, d);
}

// The addition goes through bcd_acc_add, so a sum above 9 ripples into the higher digits and
// g_bcd.carry is overwritten.
void bcd_acc_add_at(BcdAcc* x, int i, unsigned d) {
  BcdAcc y{0, 0};
  if (i < 8) y.hi = static_cast<uint32_t>(d * p10[7 - i]);
  else y.lo = d * p10[23 - i];
  bcd_acc_add(x, &y);
}

int bcd_acc_leading_zeros(const BcdAcc* x) {
  // Zero digits 1..23 before the first nonzero one, by comparisons.
  uint32_t top = x->hi % 10000000u;
  // Digit 0 is left out of top. With hi = 00012345, top is below 10^6 and 10^5 but not 10^4, so n
  // is 2.
  if (top != 0) {
    int n = 0;
    while (top < p10[6 - n]) ++n;
    return n;
  }
  if (x->lo == 0) return 23;
  // Digits 1-7 are known to be zero here, so the count starts at 7 and the first comparison, with
  // 10^15, tests digit 8.
  int n = 7;
  while (x->lo < p10[15 - (n - 7)]) ++n;
  return n;
}

void bcd_acc_load_b(const uint8_t* digits24) { bcd_acc_load(&g_bcd.b, digits24); }

void bcd_acc_and_mask(BcdAcc* x, int keep) {
  // Keep digits 0..keep-1: drop the low 24 - keep digits.
  if (keep >= 24) return;
  if (keep <= 0) { bcd_acc_clear(x); return; }
  // For keep = 14 the low ten digits of lo are cleared; for keep = 5 all of lo goes, and the last
  // three digits of hi.
  int drop = 24 - keep;
  if (drop <= 16) {
    x->lo -= x->lo % p10[drop];
  } else {
    x->lo = 0;
    x->hi -= static_cast<uint32_t>(x->hi % p10[drop - 16]);
  }
}
