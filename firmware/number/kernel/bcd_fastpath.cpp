// Fast paths of + - x for plain normalised numbers well inside the range.
// Addition works on the 24 packed digits themselves (decimal adds of whole
// 96-bit groups, shifts by nibbles); multiplication of operands of at most
// 15 digits forms the exact product in 64-bit limbs of 10^8 and cuts it to
// 23 digits. Both give the digits of the accumulator loops for the operands
// they accept, and leave every other case to them.
#include "firmware/number/kernel/bcd_fastpath.h"

#include <array>

#include "firmware/number/kernel/bcd_state.h"

namespace {

using u128 = unsigned __int128;

constexpr uint64_t kE8 = 100000000ull;

// A nibble pattern repeated over the 24 digit places (bits 0-95).
constexpr u128 repeat24(unsigned nibble) {
  u128 v = 0;
  for (int i = 0; i < 24; ++i) v = (v << 4) | nibble;
  return v;
}
constexpr u128 kSixes = repeat24(6);
constexpr u128 kNines = repeat24(9);
constexpr u128 kDigitMask = repeat24(0xF);
constexpr u128 kCarryBits = repeat24(1) << 4;  // the carry out of every place, bit 96 included

// a + b + carry_in over 24 decimal digits (carry out of digit 0 in bit 96).
inline u128 decimal_add(u128 a, u128 b, unsigned carry_in) {
  u128 t1 = a + kSixes;
  u128 t2 = t1 + b + carry_in;
  u128 no_carry = ~(t2 ^ t1 ^ b) & kCarryBits;
  return t2 - ((no_carry >> 2) | (no_carry >> 3));
}

// a - b for a >= b: a plus the ten's complement of b, less 10^24.
inline u128 decimal_sub(u128 a, u128 b) { return decimal_add(a, kNines - b, 1) & kDigitMask; }

// Exponent word (magnitude) to binary and back, values 1 .. 1999, a byte
// of two digits at a time.
constexpr auto kByteValue = [] {
  std::array<uint8_t, 256> t{};
  for (int b = 0; b < 256; ++b) t[b] = static_cast<uint8_t>((b >> 4) * 10 + (b & 15));
  return t;
}();
constexpr auto kByteOfValue = [] {
  std::array<uint8_t, 100> t{};
  for (int v = 0; v < 100; ++v) t[v] = static_cast<uint8_t>(((v / 10) << 4) | (v % 10));
  return t;
}();
inline int exp_of_word(uint32_t m) { return kByteValue[(m >> 8) & 0xFF] * 100 + kByteValue[m & 0xFF]; }
inline uint32_t word_of_exp(unsigned v) {
  unsigned q = v / 100;
  return (static_cast<uint32_t>(kByteOfValue[q]) << 8) | kByteOfValue[v - q * 100];
}

struct Plain {
  u128 digits;  // the 24 nibbles, nibble 0 on top (bits 92-95)
  int e;        // decimal exponent
  bool neg;
};

// A plain normalised number with |e| <= max_e, or false.
[[gnu::always_inline]] inline bool read_plain(const BcdExt* x, int max_e, Plain* out) {
  uint32_t w0 = bcd_digit_word(x, 0), w1 = bcd_digit_word(x, 1), w2 = bcd_digit_word(x, 2);
  if ((w0 >> 28) != 0 || (w0 >> 24) == 0) return false;
  uint32_t w = bcd_exp_word(x);
  bool neg = w >= kBcdSignBit;
  uint32_t m = neg ? w - kBcdSignBit : w;
  uint64_t head = (static_cast<uint64_t>(w0) << 32) | w1;
  if (bcd_has_bad_nibble(head) || bcd_has_bad_nibble((static_cast<uint64_t>(m) << 32) | w2)) return false;
  int e = exp_of_word(m) - 1000;
  if (e > max_e || e < -max_e) return false;
  out->digits = (static_cast<u128>(head) << 32) | w2;
  out->e = e;
  out->neg = neg;
  return true;
}

inline void write_plain(BcdExt* x, u128 digits, int e, bool neg) {
  bcd_set_digit_word(x, 0, static_cast<uint32_t>(digits >> 64));
  bcd_set_digit_word(x, 1, static_cast<uint32_t>(digits >> 32));
  bcd_set_digit_word(x, 2, static_cast<uint32_t>(digits));
  uint32_t w = word_of_exp(static_cast<unsigned>(e + 1000));
  bcd_set_exp_word(x, static_cast<uint16_t>(neg ? w + kBcdSignBit : w));
}

inline void clear_record(BcdExt* x) {
  for (int i = 0; i < 14; ++i) x->bytes[i] = 0;
}

// Leading zero nibbles of a 96-bit value that is not zero.
inline int leading_zero_nibbles(u128 v) {
  uint64_t hi = static_cast<uint64_t>(v >> 64);
  int bits = hi != 0 ? __builtin_clzll(hi) - 32 : 32 + __builtin_clzll(static_cast<uint64_t>(v));
  return bits / 4;
}

}  // namespace

bool bcd_add_fast(BcdExt* a, const BcdExt* b, bool cancel) {
  // Exponents within 970: the result (at most 22 places below the larger
  // exponent, one above) stays inside the range.
  Plain x, y;
  if (!read_plain(a, 970, &x) || !read_plain(b, 970, &y)) return false;
  bool b_larger = y.e > x.e || (y.e == x.e && y.digits > x.digits);
  const Plain& big = b_larger ? y : x;
  const Plain& small = b_larger ? x : y;
  int d = big.e - small.e;
  if (d >= 23) {
    // The smaller operand lies wholly beyond the 23 digits.
    if (b_larger && a != b)
      for (int i = 0; i < 14; ++i) a->bytes[i] = b->bytes[i];
    return true;
  }
  u128 shifted = small.digits >> (4 * d);
  u128 s = big.neg == small.neg ? decimal_add(big.digits, shifted, 0) : decimal_sub(big.digits, shifted);
  // Zero, or for the cancelling forms digits 0-13 all zero.
  if (s == 0 || (cancel && (s >> 40) == 0)) {
    clear_record(a);
    return true;
  }
  int e = big.e;
  if ((s >> 92) != 0) {
    s >>= 4;  // a carry into digit 0: digit 23 is dropped
    ++e;
  } else {
    int lz = leading_zero_nibbles(s) - 1;  // nibble 0 is zero
    s <<= 4 * lz;
    e -= lz;
  }
  write_plain(a, s, e, big.neg);
  return true;
}

namespace {

// One operand of at most 15 digits: D1..D7 and D8..D15 as binary numbers.
struct Short15 {
  uint32_t hi7, lo8;
  int e;
  bool neg;
};

inline bool read_short(const BcdExt* x, int max_e, Short15* out) {
  if (bcd_digit_word(x, 2) != 0) return false;
  Plain p;
  if (!read_plain(x, max_e, &p)) return false;
  // Both words in one pass: pairs of digits, then fours, then the two
  // eight-digit halves side by side.
  uint64_t v = static_cast<uint64_t>(p.digits >> 32);
  v = ((v >> 4) & 0x0F0F0F0F0F0F0F0Full) * 10u + (v & 0x0F0F0F0F0F0F0F0Full);
  v = ((v >> 8) & 0x00FF00FF00FF00FFull) * 100u + (v & 0x00FF00FF00FF00FFull);
  v = ((v >> 16) & 0x0000FFFF0000FFFFull) * 10000u + (v & 0x0000FFFF0000FFFFull);
  out->hi7 = static_cast<uint32_t>(v >> 32);
  out->lo8 = static_cast<uint32_t>(v);
  out->e = p.e;
  out->neg = p.neg;
  return true;
}

// The record of digits D1..D7, D8..D15, D16..D23 given as binary numbers.
inline void write_binary(BcdExt* x, uint32_t d1_7, uint32_t d8_15, uint32_t d16_23, int e, bool neg) {
  u128 digits = (static_cast<u128>(bcd_word_from_bin(d1_7)) << 64) |
                (static_cast<u128>(bcd_word_from_bin(d8_15)) << 32) | bcd_word_from_bin(d16_23);
  write_plain(x, digits, e, neg);
}

}  // namespace

bool bcd_mul_fast15(BcdExt* a, const BcdExt* b) {
  // Exponents within 490 keep the product's exponent inside the range.
  Short15 x, y;
  if (!read_short(a, 490, &x) || !read_short(b, 490, &y)) return false;
  // (x.hi7 10^8 + x.lo8)(y.hi7 10^8 + y.lo8) in limbs l3..l0 of 10^8: 29 or
  // 30 digits, since both factors lie in [10^14, 10^15).
  uint64_t p0 = static_cast<uint64_t>(x.lo8) * y.lo8;
  uint64_t mid = static_cast<uint64_t>(x.hi7) * y.lo8 + static_cast<uint64_t>(x.lo8) * y.hi7 + p0 / kE8;
  uint64_t top = static_cast<uint64_t>(x.hi7) * y.hi7 + mid / kE8;
  uint32_t l0 = static_cast<uint32_t>(p0 % kE8), l1 = static_cast<uint32_t>(mid % kE8);
  uint32_t l2 = static_cast<uint32_t>(top % kE8), l3 = static_cast<uint32_t>(top / kE8);
  int e = x.e + y.e;
  bool neg = x.neg != y.neg;
  if (l3 < 100000u) {
    // 29 digits: l3 holds D1..D5; the last six digits are cut.
    write_binary(a, l3 * 100u + l2 / 1000000u, (l2 % 1000000u) * 100u + l1 / 1000000u,
                 (l1 % 1000000u) * 100u + l0 / 1000000u, e, neg);
  } else {
    // 30 digits (a product of significands of 10 or more): l3 holds D1..D6.
    write_binary(a, l3 * 10u + l2 / 10000000u, (l2 % 10000000u) * 10u + l1 / 10000000u,
                 (l1 % 10000000u) * 10u + l0 / 10000000u, e + 1, neg);
  }
  return true;
}
