// Fixed-point helpers and the pseudo-division and pseudo-multiplication
// phases of the elementary-function engines.
#include "firmware/number/kernel/bcd_fixed.h"

#include <cstring>

#include "firmware/number/kernel/bcd_kernel.h"
#include "firmware/number/kernel/bcd_state.h"

// A count never exceeds 9 for the arguments the functions prepare; the cap
// only bounds the loops for damaged records.
constexpr unsigned kMaxCount = 99;

static BcdFixed pow10_128(int n) {
  BcdFixed p = 1;
  for (int i = 0; i < n; ++i) p *= 10u;
  return p;
}

static const struct Pow10Table {
  BcdFixed p[39];
  Pow10Table() {
    for (int i = 0; i < 39; ++i) p[i] = pow10_128(i);
  }
} kPow10;

// Outside 0..38 the answer is 0 instead of a read past the table, so a caller that divides by the
// result must keep n in range.
BcdFixed bcd_fixed_pow10(int n) { return (n >= 0 && n < 39) ? kPow10.p[n] : 0; }

// Zero or negative n returns v unchanged. From 39 on the quotient is 0 for any v, because 10^39 is
// larger than 2^128.
BcdFixed bcd_fixed_shr(BcdFixed v, int n) {
  if (n <= 0) return v;
  if (n >= 39) return 0;
  // 10^19 still fits in 64 bits, so when the upper half of v is empty a plain 64-bit division
  // gives the same quotient as the 128-bit one.
  if (n <= 19) {
    uint64_t d = static_cast<uint64_t>(kPow10.p[n]);
    if ((v >> 64) == 0) return static_cast<uint64_t>(v) / d;
    return v / d;
  }
  return v / kPow10.p[n];
}

// Works by limbs because the full product does not fit in 128 bits. With a = b = 10^20 and n = 23,
// a1 = b1 = 10, so c2 = 100 and c1 = 0; q is 10^4, and 100 * 10^19 / 10^4 gives 10^17.
BcdFixed bcd_fixed_mul_shr(BcdFixed a, BcdFixed b, int n) {
  // The 76-digit product as limbs of 19 digits: c2 * B^2 + c1 * B + c0.
  const BcdFixed base = kPow10.p[19];
  BcdFixed a1 = a / base, a0 = a % base, b1 = b / base, b0 = b % base;
  BcdFixed c0 = a0 * b0;
  // Both cross products are below 10^38, so their sum with the carry stays under 2^128, about 3.4
  // * 10^38.
  BcdFixed c1 = a1 * b0 + a0 * b1 + c0 / base;
  BcdFixed c2 = a1 * b1 + c1 / base;
  c1 %= base;
  // c0 lies below the cut; (c2 * B + c1) / 10^(n - 19) in two steps.
  BcdFixed q = kPow10.p[n - 19];
  return c2 / q * base + (c2 % q * base + c1) / q;
}

BcdFixed bcd_fixed_of_digits(const uint8_t* d) {
  BcdAcc acc;
  bcd_acc_load(&acc, d);
  return static_cast<BcdFixed>(acc.hi) * kBcdLoBase + acc.lo;
}

static const struct EntryTables {
  BcdFixed log[32];
  BcdFixed atan[24];
  EntryTables() {
    for (int k = 0; k < 32; ++k) log[k] = bcd_fixed_of_digits(bcd_log_table[k]);
    for (int k = 0; k < 24; ++k) atan[k] = bcd_fixed_of_digits(bcd_atan_table[k]);
  }
} kEntries;

// The table loops form k + i without checking it; clamping here keeps such an index inside the 24
// atan entries.
static int cap_index(int k) { return k < 0 ? 0 : (k > 23 ? 23 : k); }

BcdFixed bcd_fixed_log_entry(int k) { return kEntries.log[cap_index(k)]; }
BcdFixed bcd_fixed_atan_entry(int k) { return kEntries.atan[cap_index(k)]; }

void bcd_ext_from_fixed(BcdExt* x, BcdFixed v, int scale, bool negative) {
  std::memset(x->bytes, 0, 16);
  if (v == 0) return;
  int nd = 1;
  while (nd < 39 && v >= kPow10.p[nd]) ++nd;
  // Leading digit at 10^(nd - 1 + scale); keep 23 digits, cut.
  long e = static_cast<long>(nd) - 1 + scale;
  // Exactly 23 digits leave the tag position 0 and put the leading digit at D1. For v = 10^23 and
  // scale -23, nd is 24, e is 0 and d becomes 10^22, which is the number 1.
  BcdFixed d = nd > 23 ? v / kPow10.p[nd - 23] : v * kPow10.p[23 - nd];
  if (e >= 1000) {
    if (negative) bcd_set_minus_inf(x);
    else bcd_set_plus_inf(x);
    return;
  }
  // The record was cleared at the start, so returning here leaves zero.
  if (e <= -1000) return;
  BcdAcc acc;
  acc.hi = static_cast<uint32_t>(d / kBcdLoBase);
  acc.lo = static_cast<uint64_t>(d % kBcdLoBase);
  bcd_acc_store(&acc, x->bytes);
  unsigned w = static_cast<unsigned>(e + 1000);
  uint16_t word = static_cast<uint16_t>(bcd_bin_to_bcd(w));
  if (negative) word = static_cast<uint16_t>(word + kBcdSignBit);
  bcd_set_exp_word(x, word);
}

// The remainder grows tenfold after each index instead of the entry shrinking, so late digits keep
// full precision. Taking it modulo 10^30 first keeps the product below 10^31.
void bcd_pdiv_table(BcdFixed* a, bool atan_table, int k, int n, uint8_t* counts) {
  for (int i = 0; i < n; ++i, ++k) {
    BcdFixed entry = atan_table ? bcd_fixed_atan_entry(k) : bcd_fixed_log_entry(k);
    unsigned q = 0;
    while (*a >= entry && q < kMaxCount) {
      *a -= entry;
      ++q;
    }
    counts[i] = static_cast<uint8_t>(q);
    *a = (*a % kPow10.p[30]) * 10u;  // one digit left; the headroom keeps every valid remainder
  }
}

// Each step multiplies P by 1 + 10^-k, and A must lose the old B before B grows. For target 1.25,
// P = 1 and k = 1, A runs 2.5, 1.5, 0.4 while B runs 1, 1.1, 1.21: the count is 2, and 0.4 * 10 =
// 4 is (1.25 - 1.21) * 10^2.
void bcd_pdiv_log(BcdFixed* a, BcdFixed* b, int k, int n, uint8_t* counts) {
  for (int i = 0; i < n; ++i, ++k) {
    unsigned q = 0;
    while (*a >= *b && q < kMaxCount) {
      *a -= *b;
      ++q;
      *b += bcd_fixed_shr(*b, k);
      if (*b >= kPow10.p[30]) *b = kPow10.p[30];  // bounded for damaged records
    }
    counts[i] = static_cast<uint8_t>(q);
    *a = (*a % kPow10.p[30]) * 10u;
  }
}

void bcd_pdiv_atan(BcdFixed* a, BcdFixed* b, int k, int n, uint8_t* counts) {
  for (int i = 0; i < n; ++i, ++k) {
    unsigned q = 0;
    while (*a >= *b && q < kMaxCount) {
      // Both updates of the rotation need the old y. Since A carries y times 10^k, adding y *
      // 10^-k to x means shifting A by 2k: A = 2.5, B = 1, k = 1 give A = 1.5 and B = 1.025.
      BcdFixed y = *a;
      *a -= *b;
      *b += bcd_fixed_shr(y, 2 * k);
      ++q;
    }
    counts[i] = static_cast<uint8_t>(q);
    *a = (*a % kPow10.p[30]) * 10u;
  }
}

BcdFixed bcd_pmul_table(const uint8_t* counts, bool atan_table, int k, int n) {
  BcdFixed acc = 0;
  // Running from the last index back, the division by ten brings the partial sum to the scale of
  // the next lower index, undoing the tenfold steps of the first phase.
  for (int i = n - 1; i >= 0; --i) {
    acc /= 10u;
    BcdFixed entry = atan_table ? bcd_fixed_atan_entry(k + i) : bcd_fixed_log_entry(k + i);
    acc += entry * counts[i];
  }
  return acc;
}

// Builds P - 1 by addition, so its small digits are not lost beside the 1. With k = 1 and a count
// of 2, a becomes 1 and then 2.1 while b reaches 1.21, and (1.21 - 1) * 10 is 2.1.
BcdFixed bcd_pmul_product(const uint8_t* counts, int k, int n) {
  BcdFixed a = 0, b = kPow10.p[kBcdFixedDecimals];
  for (int i = n - 1; i >= 0; --i) {
    a /= 10u;
    int kk = k + i;
    for (unsigned q = counts[i]; q > 0; --q) {
      a += b;
      b += bcd_fixed_shr(b, kk);
    }
    if (b >= kPow10.p[30]) b = kPow10.p[30];
    if (a >= kPow10.p[31]) a = kPow10.p[31];
  }
  return a;
}

// Starts from the vector (1, 0) and leaves y scaled by 10^k. The growth in length from the
// rotations is not removed, so x and y share a common factor.
void bcd_pmul_rotate(const uint8_t* counts, int k, int n, BcdFixed* x, BcdFixed* y) {
  BcdFixed vx = kPow10.p[kBcdFixedDecimals], vy = 0;
  for (int i = n - 1; i >= 0; --i) {
    vy /= 10u;
    int kk = k + i;
    for (unsigned q = counts[i]; q > 0; --q) {
      BcdFixed oy = vy;
      vy += vx;
      BcdFixed s = bcd_fixed_shr(oy, 2 * kk);
      // The type is unsigned: without the test a larger s would wrap to a huge value instead of
      // stopping at 0.
      vx = vx >= s ? vx - s : 0;
    }
  }
  *x = vx;
  *y = vy;
}
