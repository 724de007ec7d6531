// Working-form arithmetic, functions, comparisons and integer operations.
//
// Conventions:
//  - Operands are caller-owned BcdWork records; a routine writes its result
//    into its first operand and only reads the second unless stated otherwise.
//  - A routine returns 0 or an error code, which it has also written into its
//    result (tag 0xF, code in the exponent word). An error operand is passed
//    on: an error in the first is returned untouched, an error in the second
//    is copied into the first; the first one wins.
//  - Computed results are rounded to 15 digits once; a result that is not a
//    finite number becomes error 3. Results below the working range become 0.
//  - Angle units: 0 degrees, 1 radians, 2 grads.
//  - Firmware thread only: the decimal kernel below is not re-entrant.
#pragma once
#include <cstdint>

#include "firmware/number/kernel/bcd_records.h"

// Comparison results.
constexpr int kNumCmpEqual = 1;
constexpr int kNumCmpLess = 2;
constexpr int kNumCmpGreater = 4;
constexpr int kNumCmpDifferent = 6;
constexpr int kNumCmpNone = 240;

// ---- + - x / and powers ----------------------------------------------------
uint16_t num_work_add(BcdWork* a, const BcdWork* b);
uint16_t num_work_add_alt(BcdWork* a, const BcdWork* b);   // tiny differences become 0
uint16_t num_work_sub(BcdWork* a, const BcdWork* b);
uint16_t num_work_sub_alt(BcdWork* a, const BcdWork* b);
uint16_t num_work_mul(BcdWork* a, const BcdWork* b);
uint16_t num_work_div(BcdWork* a, const BcdWork* b);
uint16_t num_work_pow(BcdWork* a, const BcdWork* b);
uint16_t num_work_add_val(BcdWork* a, const BcdWork* b);
uint16_t num_work_sub_val(BcdWork* a, const BcdWork* b);
uint16_t num_work_mul_val(BcdWork* a, const BcdWork* b);
uint16_t num_work_div_val(BcdWork* a, const BcdWork* b);
uint16_t num_work_pow_shortcut(BcdWork* a, const BcdWork* b);  // exponents 2, 3, -1 exact
uint16_t num_work_square(BcdWork* a);
uint16_t num_work_recip(BcdWork* a);

// ---- roots, exponentials, logarithms, hyperbolics ----------------------------
uint16_t num_work_sqrt(BcdWork* x);
uint16_t num_work_exp(BcdWork* x);
uint16_t num_work_pow10(BcdWork* x);
uint16_t num_work_ln(BcdWork* x);
uint16_t num_work_log(BcdWork* x);
uint16_t num_work_ln1p(BcdWork* x);
uint16_t num_work_log1p(BcdWork* x);
uint16_t num_work_pow10m1(BcdWork* x);
uint16_t num_work_sinh(BcdWork* x);
uint16_t num_work_cosh(BcdWork* x);
uint16_t num_work_tanh(BcdWork* x);
uint16_t num_work_asinh(BcdWork* x);
uint16_t num_work_acosh(BcdWork* x);
uint16_t num_work_atanh(BcdWork* x);

// ---- absolute value, negation, sign (no rounding) --------------------------
uint16_t num_work_abs(BcdWork* x);
uint16_t num_work_negate(BcdWork* x);
uint16_t num_work_signum(BcdWork* x);

// ---- trigonometry ------------------------------------------------------------
uint16_t num_work_sin(BcdWork* x, uint16_t unit);
uint16_t num_work_cos(BcdWork* x, uint16_t unit);
uint16_t num_work_tan(BcdWork* x, uint16_t unit);
uint16_t num_work_asin(BcdWork* x, uint16_t unit);
uint16_t num_work_acos(BcdWork* x, uint16_t unit);
uint16_t num_work_atan(BcdWork* x, uint16_t unit);
// Angle of the point (x, y) into x; y is used as scratch (pass a copy).
uint16_t num_work_angle(BcdWork* x, BcdWork* y, uint16_t unit);
// x given in degrees, radians or grads, expressed in the unit.
uint16_t num_work_from_deg(BcdWork* x, uint16_t unit);
uint16_t num_work_from_rad(BcdWork* x, uint16_t unit);
uint16_t num_work_from_grad(BcdWork* x, uint16_t unit);

// ---- comparisons and tests (operands unchanged unless stated) -------------
int num_work_cmp(BcdWork* a, const BcdWork* b);          // b's error is copied into a
int num_work_cmp_reg(const BcdWork* a, const BcdWork* b);
int num_work_sign(const BcdWork* x);
int num_work_sign2(const BcdWork* x);
int num_work_equal(BcdWork* a, const BcdWork* b);
int num_work_nonzero(const BcdWork* x);
// Infinity-aware: meaningless pairs leave a undefined or error 32 and give 240.
int num_work_cmp_inf(BcdWork* a, const BcdWork* b);
int num_work_sign_inf(BcdWork* x);
int num_work_equal_inf(BcdWork* a, const BcdWork* b);
int num_work_nonzero_inf(BcdWork* x);
// Through the cancelling subtraction, on a copy: 1 = 1.0000000000001.
int num_work_equal_tol(const BcdWork* a, const BcdWork* b);
int num_work_cmp_tol(const BcdWork* a, const BcdWork* b);

// ---- relations and logic: a becomes 1 or 0 ---------------------------------
uint16_t num_work_rel_eq(BcdWork* a, const BcdWork* b);
uint16_t num_work_rel_ne(BcdWork* a, const BcdWork* b);
uint16_t num_work_rel_lt(BcdWork* a, const BcdWork* b);
uint16_t num_work_rel_gt(BcdWork* a, const BcdWork* b);
uint16_t num_work_rel_le(BcdWork* a, const BcdWork* b);
uint16_t num_work_rel_ge(BcdWork* a, const BcdWork* b);
uint16_t num_work_and(BcdWork* a, const BcdWork* b);
uint16_t num_work_or(BcdWork* a, const BcdWork* b);
uint16_t num_work_xor(BcdWork* a, const BcdWork* b);
uint16_t num_work_not(BcdWork* x);

// ---- integer parts, rounding, trimming ---------------------------------------
uint16_t num_work_int(BcdWork* x);
uint16_t num_work_frac(BcdWork* x);
uint16_t num_work_intg(BcdWork* x);
uint16_t num_work_round_int(BcdWork* x);
// Keeps n - 1 significant digits (callers pass the digits to keep plus 1).
uint16_t num_work_round_digits(BcdWork* x, int16_t n);
uint16_t num_work_round_digits_up(BcdWork* x, int16_t n);
uint16_t num_work_trim_digits(BcdWork* x);

// ---- permutations, combinations, remainders ----------------------------------
uint16_t num_work_npr(BcdWork* n, const BcdWork* r);
uint16_t num_work_ncr(BcdWork* n, const BcdWork* r);
uint16_t num_work_factorial(BcdWork* x);
uint16_t num_work_rmdr_core(BcdWork* a, const BcdWork* b);
uint16_t num_work_mod(BcdWork* a, const BcdWork* b);
uint16_t num_work_rmdr(BcdWork* a, const BcdWork* b);
uint16_t num_work_int_div(BcdWork* a, const BcdWork* b);

// ---- exponent, scaling, small integers, integer conversion ------------------
uint16_t num_work_exponent_value(BcdWork* x);
uint16_t num_work_scale10(BcdWork* x, int16_t n);   // may leave +-infinity with code 0
uint16_t num_work_set_small16(BcdWork* x, int16_t n);
int16_t num_work_exponent(const BcdWork* x);        // 0 for zero, 5000 for an error
uint16_t num_work_to_int16(const BcdWork* x, int16_t* out);
uint16_t num_work_to_int32(const BcdWork* x, int32_t* out);

// ---- small tests used by the routines above -----------------------------------
int num_work_has_fraction(const BcdWork* x);
int num_word_is_negative(uint16_t word);
// x becomes its arctangent in the unit (not rounded); an error x returns its code.
uint16_t num_atan_scale_unit(uint16_t unit, BcdExt* x);
