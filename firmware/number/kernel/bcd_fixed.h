// Internal to the decimal kernel: the engines' fixed-point numbers.
// A value v stands for v / 10^23 (23 decimals, the digit tables' scale);
// 128 bits leave headroom above the 24 digits of a record, so that counts
// and remainders never wrap.
#pragma once
#include <cstdint>

#include "firmware/number/kernel/bcd_records.h"

using BcdFixed = unsigned __int128;

constexpr int kBcdFixedDecimals = 23;

BcdFixed bcd_fixed_pow10(int n);                   // 10^n, n = 0..38 (0 beyond)
BcdFixed bcd_fixed_shr(BcdFixed v, int n);         // v / 10^n, truncated
// a * b / 10^n, truncated, for a, b < 10^38 and n = 19..38, when it fits.
BcdFixed bcd_fixed_mul_shr(BcdFixed a, BcdFixed b, int n);
BcdFixed bcd_fixed_of_digits(const uint8_t* d);    // 24 nibbles as an integer
BcdFixed bcd_fixed_log_entry(int k);               // table entries, index capped at 23
BcdFixed bcd_fixed_atan_entry(int k);
// x = sign * v * 10^(scale) cut to 23 digits (an infinity from exponent 1000
// on, zero from -1000 down).
void bcd_ext_from_fixed(BcdExt* x, BcdFixed v, int scale, bool negative);

// ---- the digit-serial engines (counts of up to 32 digits in g_bcd.counts) ----
// Table pseudo-division: n digits from index k of A over a table.
void bcd_pdiv_table(BcdFixed* a, bool atan_table, int k, int n, uint8_t* counts);
// Logarithm pseudo-division: A = (target - P) * 10^k, B = P.
void bcd_pdiv_log(BcdFixed* a, BcdFixed* b, int k, int n, uint8_t* counts);
// Arctangent pseudo-division: A = y * 10^k, B = x.
void bcd_pdiv_atan(BcdFixed* a, BcdFixed* b, int k, int n, uint8_t* counts);
// Second phases, reading the counts from the last index back to k.
BcdFixed bcd_pmul_table(const uint8_t* counts, bool atan_table, int k, int n);
BcdFixed bcd_pmul_product(const uint8_t* counts, int k, int n);  // (P - 1) * 10^k
void bcd_pmul_rotate(const uint8_t* counts, int k, int n, BcdFixed* x, BcdFixed* y);
