// Operations on stored reals: the entries selected by an operation, function
// or relation code, comparisons and callbacks, rounding, tests, fraction
// forms, integer functions, angles, complex pairs, the integer mode's
// bitwise operations, normal probabilities and regression estimates.
//
// Conventions:
//  - An operand that is an error value (high nibble of byte 0 0xF and byte 1
//    not zero) comes back whole (all 12 bytes), the first operand first.
//  - Every other result goes through the working form and is stored once with
//    num_from_work: overflow is error 3, magnitudes below 1E-99 are zero.
//  - Nothing is allocated; firmware thread only (the decimal kernel and the
//    SETUP record are shared state).
#pragma once
#include <cstdint>

#include "firmware/number/complex/complex.h"
#include "firmware/number/stored/bcd_real.h"
#include "firmware/number/value/calc_value.h"

// 1 when the stored value is an error value.
bool num_is_error_value(const BcdReal* x);

// ---- code-selected entries (result written and returned) -------------------
// OpCode: 0 + 1 - 2 x 3 / 4 ^ 5-10 relations 32 fraction division 36 nPr
// 37 nCr 41 And 42 Or 45 Rmdr 48 + 49 - 65 negative root power 68 Xor
// 70 integer quotient; anything else error 3.
BcdReal* num_binop(const BcdReal* first, const BcdReal* second, uint16_t code, BcdReal* result);
BcdReal* num_binop_plain(const BcdReal* first, const BcdReal* second, uint16_t code, BcdReal* result);
// FuncCode: num_func 11-64 (plain), num_func_exact 11, 27, 44, 50, 51, 63, 69,
// num_func_angle 15-20, 38-40 with the angle unit; anything else error 3.
BcdReal* num_func(uint16_t code, const BcdReal* x, BcdReal* result);
BcdReal* num_func_exact(uint16_t code, const BcdReal* x, BcdReal* result);
BcdReal* num_func_angle(uint16_t code, const BcdReal* x, uint16_t unit, BcdReal* result);
// num_binop with code 65.
BcdReal* num_pow_real_root(const BcdReal* first, const BcdReal* second, BcdReal* result);

// ---- relations -----------------------------------------------------------------
// RelCode 5 =, 6 <>, 7 first > second, 8 first < second, 9 >=, 10 <=:
// 1 holds, 0 not, -1 for an error or complex operand or another code.
// The operands are never written.
int num_compare(const BcdReal* first, const BcdReal* second, uint16_t code);
// num_compare in plain decimal order, for ordering data (sorts, extremes,
// ties): equal only digit for digit, where num_compare takes values that
// agree in their first 13 places for equal (1700000000000.5 and
// 1700000000001).
int num_compare_exact(const BcdReal* first, const BcdReal* second, uint16_t code);
// 1 equal, 2 first greater, 4 first smaller, 240 error.
int num_compare3(const BcdReal* first, const BcdReal* second);
// num_compare3 of zero with x: 1 zero, 2 negative, 4 positive, 240 error.
int num_sign(const BcdReal* x);

constexpr int kNum3Equal = 1;
constexpr int kNum3FirstGreater = 2;
constexpr int kNum3FirstSmaller = 4;
constexpr int kNum3Error = 240;

// Callbacks kept as function pointers; a and b in natural order.
using NumCbArith = void (*)(const BcdReal* a, const BcdReal* b, BcdReal* result);
using NumCbRel = int (*)(const BcdReal* a, const BcdReal* b);
void num_cb_add_plain(const BcdReal* a, const BcdReal* b, BcdReal* result);
void num_cb_sub_plain(const BcdReal* a, const BcdReal* b, BcdReal* result);
void num_cb_add(const BcdReal* a, const BcdReal* b, BcdReal* result);
void num_cb_sub(const BcdReal* a, const BcdReal* b, BcdReal* result);
int num_cb_less(const BcdReal* a, const BcdReal* b);
int num_cb_greater(const BcdReal* a, const BcdReal* b);
int num_cb_less_equal(const BcdReal* a, const BcdReal* b);
int num_cb_greater_equal(const BcdReal* a, const BcdReal* b);

// ---- rounding and scale --------------------------------------------------------
// Keeps n - 1 significant digits (n 1..15, else error 16).
BcdReal* num_round_digits(const BcdReal* x, int16_t n, BcdReal* result);
// As the display setting n shows x: n decimal places (0-9) or ten significant
// digits (10); another n (compared unsigned) is error 16.
BcdReal* num_round_setting(const BcdReal* x, int16_t n, BcdReal* result);
// Decimal exponent of the plain value: 0 for zero, -100 for an error or above
// 99, 0 below -99.
int num_exponent(const BcdReal* x);
BcdReal* num_scale10(const BcdReal* x, int16_t n, BcdReal* result);

// ---- tests (1 or 0; an error value gives 0) --------------------------------------
int num_is_integer(const BcdReal* x);
int num_is_fraction(const BcdReal* x);
int num_is_surd(const BcdReal* x);
int num_is_pi_form(const BcdReal* x);
int num_is_exact(const BcdReal* x);
int num_is_even(const BcdReal* x);
int num_is_odd(const BcdReal* x);
int num_is_mixed_fraction(const BcdReal* x);

// ---- fraction forms and recognition ------------------------------------------------
// Whole part, numerator and denominator of a fraction form or an integer; an
// error (3 for any other value) goes into whole.
void num_fraction_parts(const BcdReal* x, BcdReal* whole, BcdReal* numerator, BcdReal* denominator);
// The Simp factor of the line executor: 0 lets Simp choose; Simp writes back
// the factor it used.
extern BcdReal simp_factor;
// One Simp step on x with simp_factor: 1, or 0 with the result an error value.
int num_simp_step(const BcdReal* x, BcdReal* result);
BcdReal* num_to_improper(const BcdReal* x, BcdReal* result);
BcdReal* num_reduce_fraction(const BcdReal* x, BcdReal* result);
BcdReal* num_to_exact_tol(const BcdReal* x, const BcdReal* tolerance, BcdReal* result);

// ---- integer functions and units (operands plain) ------------------------------------
BcdReal* num_real_gcd(const BcdReal* a, const BcdReal* b, BcdReal* result);
BcdReal* num_real_lcm(const BcdReal* a, const BcdReal* b, BcdReal* result);
BcdReal* num_pow_mod(const BcdReal* a, const BcdReal* b, const BcdReal* m, BcdReal* result);
BcdReal* num_convert_unit(const BcdReal* x, uint8_t from, uint8_t to, BcdReal* result);

// ---- angles ----------------------------------------------------------------------------
BcdReal* num_from_degrees(const BcdReal* x, uint16_t unit, BcdReal* result);
BcdReal* num_from_radians(const BcdReal* x, uint16_t unit, BcdReal* result);
BcdReal* num_from_grads(const BcdReal* x, uint16_t unit, BcdReal* result);
// The angle of the point (x, y) in the unit.
BcdReal* num_arg_xy(const BcdReal* x, const BcdReal* y, uint16_t unit, BcdReal* result);

// ---- complex pairs ---------------------------------------------------------------------
// Real part (complex mark cleared) and imaginary part (zero for a real or an
// error value), exact forms kept.
void cplx_to_work_pair(const CalcValue* value, CplxWork* pair);
// Both parts stored and joined by cplx_make; returns its error code.
uint16_t cplx_from_work_pair(const CplxWork* pair, CalcValue* value);
// Joins two stored parts: an error part is the whole result (real first); the
// complex mark only when the imaginary part is not zero. Returns the error code.
uint16_t cplx_make(const BcdReal* re, const BcdReal* im, CalcValue* value);

// ---- the integer mode's bitwise operations ---------------------------------------------
// The width of the integer mode: 16 when the setting is 1, else 32.
int num_bit_width(uint8_t setting);
// x into bits[0..w-1] (entry 0 the lowest bit); 0 when x is outside the
// signed range of the width (bits untouched), else 1.
int num_to_bits(const BcdReal* x, int32_t bits[32], uint8_t setting);
// The signed value of bits[0..w-1]; any entry not zero counts as 1.
void num_from_bits(const int32_t bits[32], uint8_t setting, BcdReal* result);
BcdReal* num_bit_and(const BcdReal* a, const BcdReal* b, BcdReal* result);
BcdReal* num_bit_or(const BcdReal* a, const BcdReal* b, BcdReal* result);
BcdReal* num_bit_xor(const BcdReal* a, const BcdReal* b, BcdReal* result);
BcdReal* num_bit_xnor(const BcdReal* a, const BcdReal* b, BcdReal* result);
BcdReal* num_bit_not(const BcdReal* x, BcdReal* result);

// ---- normal probabilities and regression estimates (in place; 1 or 0) ------------------
int num_prob_p(BcdReal* x);
int num_prob_q(BcdReal* x);
int num_prob_r(BcdReal* x);
int num_prob_t(BcdReal* x);
int num_reg_x_hat(BcdReal* x);
int num_reg_y_hat(BcdReal* x);
