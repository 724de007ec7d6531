// The decimal kernel: 23-digit arithmetic on BcdExt records, and the small
// operations on BcdWork that the working-form layer builds on.
//
// Conventions:
//  - Operations take pointers to caller-owned records; a result replaces the
//    first operand unless a destination is named.
//  - Operands of the arithmetic are finite numbers (tag 0), normalised or the
//    canonical zero. Any other bytes are accepted without undefined behaviour,
//    but the result then has no meaning.
//  - Overflow (exponent 1000 or more) gives an infinity of the result's sign,
//    underflow (-1000 or less) the canonical zero; nothing returns a status.
//  - Firmware thread only: the kernel works in one static state record and is
//    not re-entrant. No operation allocates or waits.
#pragma once
#include <cstdint>

#include "firmware/number/kernel/bcd_records.h"

// ---- classification and comparison ----------------------------------------
int bcd_classify(const BcdWork* x);       // 240 error, 4 finite, 2/3 +-inf, 1 false, 0 true, 5 undefined
int bcd_classify_ext(const BcdExt* x);
int bcd_sign(const BcdWork* x);           // 1 zero word, 2 negative, 4 positive
int bcd_sign_ext(const BcdExt* x);
int bcd_compare(const BcdWork* a, const BcdWork* b);       // 1 a = b, 2 a < b, 4 a > b
int bcd_compare_ext(const BcdExt* a, const BcdExt* b);     // the same over 23 digits
int bcd_equal(const BcdWork* a, const BcdWork* b);         // 1 equal words and digits, else 6
int bcd_is_zero(const BcdWork* x);                         // 1 zero exponent word, else 6
int bcd_is_zero_number(const BcdWork* x);                  // 1 byte 0 <= 0x10 and zero word, else 2

// ---- sign, copies and conversions -----------------------------------------
void bcd_negate(uint8_t* exp_word);       // toggles the sign of an exponent word; 0 stays 0
void bcd_signum(BcdWork* x);              // x becomes 1 or -1 after its sign; zero untouched
void bcd_copy(const BcdWork* src, BcdWork* dst);
void bcd_unpack(const BcdWork* src, BcdExt* dst);  // digits 16-23 cleared
void bcd_pack(const BcdExt* src, BcdWork* dst);    // digits 16-23 dropped, guard bytes zero
void bcd_from_int32(int32_t n, BcdWork* dst);
void bcd_from_int16(int16_t n, BcdWork* dst);
int bcd_exponent_of(const uint8_t* exp_word);      // decimal exponent; word 0 gives -1000
void bcd_set_plus_inf(BcdExt* x);
void bcd_set_minus_inf(BcdExt* x);
void bcd_clear_ext(BcdExt* x);                     // canonical zero (bytes 0-13)

// ---- arithmetic (23 digits, not rounded) ----------------------------------
void bcd_add(BcdExt* a, const BcdExt* b);          // a = a + b; b may be a
void bcd_add_cancel(BcdExt* a, const BcdExt* b);   // sums below 10^(e-12) become 0
void bcd_sub(BcdExt* a, BcdExt* b);                // a = a - b; b is negated in place; b != a
void bcd_sub_cancel(BcdExt* a, BcdExt* b);
void bcd_mul(BcdExt* a, const BcdExt* b);          // a = a * b cut to 23 digits; b may be a
void bcd_div(BcdExt* a, const BcdExt* b);          // a = a / b cut to 23 digits; b != a
                                                   // b = 0: byte 0 of a becomes 0x80 (undefined)
void bcd_round15(BcdExt* x);                       // half away from zero at digit 16

// ---- square root, integer parts, rounding and scaling ----------------------
void bcd_sqrt(BcdExt* x);                 // x >= 0; 23 digits, truncated
void bcd_int(BcdExt* x);                  // toward zero
void bcd_frac(BcdExt* x);                 // x - Int x, sign of x
void bcd_intg(BcdExt* x);                 // greatest integer not above x
void bcd_round_int(BcdExt* x);            // nearest integer, halves away from zero
void bcd_round_digits(BcdExt* x, int n);      // half up at digit n, keeps n - 1 digits (n = 1..16)
void bcd_round_up_digits(BcdExt* x, int n);   // away from zero when digit n is not 0
void bcd_tidy(BcdWork* x);                // D12..D15 of 9991 and up carry, of 0009 and below clear
void bcd_to_int32(const BcdWork* x, int32_t* out);   // x integral and in range
void bcd_to_int16(const BcdWork* x, int16_t* out);
void bcd_exponent_value(BcdWork* x);      // x (not zero) becomes its decimal exponent
void bcd_scale10(BcdWork* x, int16_t n);  // x * 10^n; exponent 1000 up infinity, -1000 down zero
void bcd_scale10_ext(BcdExt* x, int16_t n);

// ---- exponentials, logarithms and powers (23 digits) -----------------------
void bcd_pow10(BcdExt* x);                // 10^x; +inf from x = 1000, 0 from x = -1000
void bcd_exp(BcdExt* x);                  // e^x
void bcd_pow10_minus1(BcdExt* x);         // 10^x - 1, all digits kept near 0
void bcd_log10(BcdExt* x);                // x >= 0; log10 0 = -inf
void bcd_ln(BcdExt* x);
void bcd_log10_1p(BcdExt* x);             // x >= -1; -1 gives -inf
void bcd_ln_1p(BcdExt* x);
// x^y into x; x != 0, y != 0, y integral when x < 0 (else undefined tag).
void bcd_pow(BcdExt* x, const BcdExt* y);

// ---- trigonometry (23 digits) ----------------------------------------------
// Angle units of the forward functions.
constexpr int kBcdUnitDegrees = 0;
constexpr int kBcdUnitRadians = 1;
constexpr int kBcdUnitGrads = 2;
// The working-form layer passes |x| below 9E9 degrees, 1.57079632679489E8
// radians or 1E10 grads. tan at an odd multiple of a right angle gives the
// undefined tag.
void bcd_sin(BcdExt* x, int unit);
void bcd_cos(BcdExt* x, int unit);
void bcd_tan(BcdExt* x, int unit);
// Inverse functions, results in grads (a right angle is 100).
void bcd_atan(BcdExt* x);
void bcd_asin(BcdExt* x);                 // -1 <= x <= 1
void bcd_acos(BcdExt* x);                 // -1 <= x <= 1

// ---- hyperbolic functions and their inverses (23 digits) -------------------
void bcd_sinh(BcdExt* x);                 // +-inf when e^|x| overflows
void bcd_cosh(BcdExt* x);
void bcd_tanh(BcdExt* x);                 // +-1 when e^|x| overflows
void bcd_asinh(BcdExt* x);                // |x| < 5E999
void bcd_acosh(BcdExt* x);                // 1 <= x < 5E999
void bcd_atanh(BcdExt* x);                // |x| < 1
// Series entries for |x| <= 1E-7, where the closed forms lose digits.
void bcd_sinh_small(BcdExt* x);           // x + x^3/6 + x^5/120
void bcd_tanh_small(BcdExt* x);           // x - x^3/3 + 2x^5/15
void bcd_asinh_small(BcdExt* x);          // x - x^3/6 + 3x^5/40
void bcd_atanh_small(BcdExt* x);          // x + x^3/3 + x^5/5

// ---- permutations and combinations ----------------------------------------
// n and r integers, 0 < r <= n < 1E10 (nCr also r < n); +inf on overflow.
void bcd_npr(BcdExt* n, const BcdExt* r);  // n (n - 1) ... (n - r + 1) into n
void bcd_ncr(BcdExt* n, const BcdExt* r);  // n over r into n

// ---- constants (extended records) -----------------------------------------
extern const BcdExt bcd_const_one;          // 1.0
extern const BcdExt bcd_const_0_9;          // 0.9
extern const BcdExt bcd_const_10_9;         // 10/9, cut
extern const BcdExt bcd_const_pi_180;       // pi'/180, 15 digits (pi' = 3.1415926535898)
extern const BcdExt bcd_const_pi_200;       // pi'/200
extern const BcdExt bcd_const_200_pi;       // 200/pi'
extern const BcdExt bcd_const_log10_e;      // log10 e
