// Internal to the decimal kernel: its one working state and the digit
// machinery (word conversions, 24-digit accumulators, record helpers).
// Nothing outside firmware/number/kernel/ and its tests includes this.
#pragma once
#include <cstdint>

#include "firmware/number/kernel/bcd_records.h"

// A 24-digit decimal accumulator. Digit 0 is the carry position, digits
// 1-23 the significand. It is kept in binary: hi holds digits 0-7 as a
// number below 10^8, lo digits 8-23 as a number below 10^16. Loading and
// storing convert from and to packed BCD.
struct BcdAcc {
  uint32_t hi;
  uint64_t lo;
};

constexpr uint32_t kBcdWordBase = 100000000u;          // 10^8
constexpr uint64_t kBcdLoBase = 10000000000000000ull;  // 10^16

extern const uint64_t bcd_pow10_table[20];
constexpr uint64_t bcd_pow10_const(int n) { return n <= 0 ? 1 : 10 * bcd_pow10_const(n - 1); }

// The kernel's working storage. Every field an operation reads it has set
// first in the same operation; nothing is carried from one call to the next.
struct BcdKernelState {
  BcdAcc a;               // accumulator A
  BcdAcc b;               // accumulator B
  uint32_t digit_reg;     // up to eight digits produced by a digit loop
  int32_t digit_count;    // shift counts and the current digit position
  uint32_t carry;         // 1 when the last word operation carried or borrowed
  uint32_t sign_flag;     // 5 when the operands of an addition differ in sign
  BcdExt scratch[4];      // intermediate values of the elementary functions
  uint8_t digit_rec[12];  // 24-digit scratch record
  uint8_t counts[32];     // digit counts q_k of the engines' first phase
};

extern BcdKernelState g_bcd;

// ---- word and integer conversions ----
// Nibbles above 9 count at their value. Inline: every arithmetic operation
// converts its digit words, so a call would cost as much as the work.
inline uint32_t bcd_word_to_bin(uint32_t w) {
  // Pairs of nibbles, then pairs of bytes, then the two halves. A nibble of
  // up to 15 keeps every partial sum inside its field (165, 16665).
  uint32_t v = ((w >> 4) & 0x0F0F0F0Fu) * 10u + (w & 0x0F0F0F0Fu);
  v = ((v >> 8) & 0x00FF00FFu) * 100u + (v & 0x00FF00FFu);
  return (v >> 16) * 10000u + (v & 0xFFFFu);
}

// v below 10^8.
inline uint32_t bcd_word_from_bin(uint32_t v) {
  // The top digit is v / 10^7; a value of 10^8 or more (only from damaged
  // records) spills out of the word and is cut off.
  uint32_t top = 0;
  if (v >= kBcdWordBase) {
    top = v / 10000000u;
    v %= 10000000u;
  }
  // Divide-and-conquer in lanes: two 4-digit halves, four 2-digit
  // quarters, eight digits, then the digit bytes packed into nibbles.
  uint64_t x = (static_cast<uint64_t>(v / 10000u) << 32) | (v % 10000u);
  uint64_t q = ((x * 5243u) >> 19) & 0x0000007F0000007Full;  // lane / 100
  x = (q << 16) | (x - q * 100u);
  q = ((x * 103u) >> 10) & 0x000F000F000F000Full;  // lane / 10
  x = (q << 8) | (x - q * 10u);
  x = (x | (x >> 4)) & 0x00FF00FF00FF00FFull;
  x = (x | (x >> 8)) & 0x0000FFFF0000FFFFull;
  x = (x | (x >> 16)) & 0xFFFFFFFFull;
  return static_cast<uint32_t>(x) + (top << 28);
}

// True when any of the 16 nibbles of v is above 9.
inline bool bcd_has_bad_nibble(uint64_t v) {
  return ((v >> 3) & ((v >> 1) | (v >> 2)) & 0x1111111111111111ull) != 0;
}

uint32_t bcd_bcd_to_bin(uint32_t w);       // up to five BCD digits
uint32_t bcd_bin_to_bcd(uint32_t v);       // v below 100000
// flags bit 0: add (1) / subtract (0); bit 1: bring in the carry; bit 2: one
// more (bit 1 then ignored). The carry out goes to g_bcd.carry and bit 12 of flags.
uint32_t bcd_word_addsub(uint32_t x, uint32_t y, uint32_t* flags);
// Decimal word arithmetic on exponent words (16-bit BCD), carry in g_bcd.carry.
uint32_t bcd_word_add(uint32_t x, uint32_t y);
uint32_t bcd_word_sub(uint32_t x, uint32_t y);

// ---- accumulators ----
void bcd_acc_load(BcdAcc* acc, const uint8_t* digits24);   // 12 bytes, nibbles as they stand
void bcd_acc_store(const BcdAcc* acc, uint8_t* digits24);
void bcd_acc_clear(BcdAcc* acc);
void bcd_acc_add(BcdAcc* x, const BcdAcc* y);   // x = x + y, carry out of digit 0 lost
void bcd_acc_sub(BcdAcc* x, const BcdAcc* y);   // x = x - y modulo 10^24, borrow in carry
int bcd_acc_ge(const BcdAcc* x, const BcdAcc* y);
int bcd_acc_is_zero(const BcdAcc* x);
void bcd_acc_shl(BcdAcc* x, int n);             // n >= 24 clears
void bcd_acc_shr(BcdAcc* x, int n);             // n >= 24 clears
inline void bcd_acc_shl1(BcdAcc* x) { bcd_acc_shl(x, 1); }
inline void bcd_acc_shr1(BcdAcc* x) { bcd_acc_shr(x, 1); }
unsigned bcd_acc_digit(const BcdAcc* x, int i);  // digit i, 0..23
void bcd_acc_set_digit_one(BcdAcc* x, int i, unsigned d);  // x = d at digit i, zeros elsewhere
void bcd_acc_add_at(BcdAcc* x, int i, unsigned d);          // x += d at digit i
int bcd_acc_leading_zeros(const BcdAcc* x);     // zero digits from digit 1 on (23 when all zero)
void bcd_acc_load_b(const uint8_t* digits24);   // B = the 24 digits of a record
void bcd_acc_and_mask(BcdAcc* x, int keep);     // keep digits 0..keep-1, clear the rest

// ---- operations on extended records ----
int bcd_zero_canon(BcdExt* x);                 // 0 (made canonical) when zero, else 1
int bcd_mantissa_compare(const BcdExt* a, const BcdExt* b);   // 0 equal, 1 a larger, 2 a smaller
void bcd_sign_differ(const BcdExt* a, const BcdExt* b);        // sets g_bcd.sign_flag
int bcd_exp_compare(const BcdExt* a, const BcdExt* b);        // 0, 1, 2 on magnitudes
uint32_t bcd_exp_difference(const BcdExt* a, const BcdExt* b);  // BCD |e_a| - |e_b|
// Exchanges *first and *second when the second has the larger magnitude.
void bcd_order_by_magnitude(const BcdExt** first, const BcdExt** second);
void bcd_cancel_small(BcdExt* x);
void bcd_normalize(BcdExt* x);
// Stores acc into x's 24 nibbles with exponent word w, then normalises.
void bcd_store_normalize(BcdExt* x, const BcdAcc* acc, uint16_t w);

// ---- digit tables (generated into bcd_constants.inc) ----
// Entry k: 10^k * log10(1 + 10^-k), units digit in nibble 0, 23 decimals;
// k = 0..29, then two zero records.
extern const uint8_t bcd_log_table[32][12];
// Entry k: 10^k * atan(10^-k) in quarter turns, k = 0..23.
extern const uint8_t bcd_atan_table[24][12];

// ---- helpers of the elementary functions (scratch records 2 and 3) ----
// e^x into x, a copy in scratch 2 and e^-x in scratch 3; returns 1 (and
// sets only x) when e^x is no finite nonzero number.
int bcd_exp_pair(BcdExt* x);
// flag < 1: negates scratch 3 (e^-x); otherwise x.
void bcd_exp_pair_negate(BcdExt* x, int flag);
// x^2 into scratch 2, x into scratch 3 (the running power).
void bcd_square_scratch(const BcdExt* x);
// x += c * x^n / d, n = 3 on the first call after bcd_square_scratch, 5 next.
void bcd_series_term(BcdExt* x, const BcdExt* c, const BcdExt* d);
// n integral: when n >= 2, n - 1 into *out and 1; else 0.
int bcd_factorial_step(const BcdExt* n, BcdExt* out);

// ---- integer and exponent helpers ----
// Magnitude of an integer-valued record (exponent 0..9, or 0..4 for the
// 16-bit form) as a binary integer; digits past the units place are ignored.
uint32_t bcd_int_to_bin32(const BcdExt* x);
uint32_t bcd_int_to_bin16(const BcdExt* x);
// Half of a BCD number (binary halving); *odd receives the dropped bit.
uint32_t bcd_exp_halve(uint32_t bcd, int* odd);
// The decimal exponent of an exponent word as an integer record (sign
// included; exponent 0 gives the canonical zero).
void bcd_exp_to_integer(uint16_t word, BcdExt* out);

// ---- engines over the arctangent table ----
// t (0 <= t <= 1) becomes atan t in grads (23 digits, the sign of t kept).
void bcd_atan_engine(BcdExt* t);
// The vector (1, 0) rotated by g grads (0 <= g <= 100): X and Y with
// Y / X = tan g, both scaled by the same factor.
void bcd_rotate_engine(const BcdExt* g, BcdExt* x_out, BcdExt* y_out);
// A small integer as an extended record.
void bcd_ext_from_int(BcdExt* x, long v);
