// Operators and functions of the calculator language on whole values
// (numbers, complex numbers, lists, matrices): one entry per operator, each
// deciding by the kinds of its operands (errors, matrices, lists, complex,
// reals) which worker runs.
//
// Conventions:
//  - Every entry writes the result record and returns it. A real result fills
//    its first 12 bytes; an error the entry makes is {0xF0, code}.
//  - Ownership: a list or matrix block belongs to one record. An operand that
//    is also the result record is consumed (its work block becomes the
//    result's, or is freed); the other operands stay the caller's.
//  - Element-wise list work does not poll; matrix and vector work polls the
//    break key after each result element (error 1).
//  - Firmware thread only.
#pragma once
#include <cstdint>

#include "firmware/number/value/calc_value.h"

// ---- arithmetic (first, second, result, complex mode) ------------------------
CalcValue* val_add_internal(const CalcValue* a, const CalcValue* b, CalcValue* r, int mode);
CalcValue* val_add(const CalcValue* a, const CalcValue* b, CalcValue* r, int mode);
CalcValue* val_sub_internal(const CalcValue* a, const CalcValue* b, CalcValue* r, int mode);
CalcValue* val_sub(const CalcValue* a, const CalcValue* b, CalcValue* r, int mode);
CalcValue* val_mul(const CalcValue* a, const CalcValue* b, CalcValue* r, int mode);
CalcValue* val_div(const CalcValue* a, const CalcValue* b, CalcValue* r, int mode);
CalcValue* val_div_frac(const CalcValue* a, const CalcValue* b, CalcValue* r, int mode);
CalcValue* val_pow(const CalcValue* a, const CalcValue* b, CalcValue* r, int mode);

// ---- relations and real-only operations (first, second, result) -------------------
// Equality takes complex values; the others refuse a complex list (25) or a
// complex value (67). Bitwise operations take reals only (lists 62).
CalcValue* val_eq(const CalcValue* a, const CalcValue* b, CalcValue* r);
CalcValue* val_ne(const CalcValue* a, const CalcValue* b, CalcValue* r);
CalcValue* val_lt(const CalcValue* a, const CalcValue* b, CalcValue* r);
CalcValue* val_gt(const CalcValue* a, const CalcValue* b, CalcValue* r);
CalcValue* val_le(const CalcValue* a, const CalcValue* b, CalcValue* r);
CalcValue* val_ge(const CalcValue* a, const CalcValue* b, CalcValue* r);
CalcValue* val_npr(const CalcValue* a, const CalcValue* b, CalcValue* r);
CalcValue* val_ncr(const CalcValue* a, const CalcValue* b, CalcValue* r);
CalcValue* val_and(const CalcValue* a, const CalcValue* b, CalcValue* r);
CalcValue* val_or(const CalcValue* a, const CalcValue* b, CalcValue* r);
CalcValue* val_xor(const CalcValue* a, const CalcValue* b, CalcValue* r);
CalcValue* val_rmdr(const CalcValue* a, const CalcValue* b, CalcValue* r);
CalcValue* val_int_div(const CalcValue* a, const CalcValue* b, CalcValue* r);
CalcValue* val_gcd(const CalcValue* a, const CalcValue* b, CalcValue* r);
CalcValue* val_lcm(const CalcValue* a, const CalcValue* b, CalcValue* r);
CalcValue* val_bit_and(const CalcValue* a, const CalcValue* b, CalcValue* r);
CalcValue* val_bit_or(const CalcValue* a, const CalcValue* b, CalcValue* r);
CalcValue* val_bit_xor(const CalcValue* a, const CalcValue* b, CalcValue* r);
CalcValue* val_bit_xnor(const CalcValue* a, const CalcValue* b, CalcValue* r);
CalcValue* val_bit_not(const CalcValue* x, CalcValue* r);

// ---- one operand (x, result, complex mode) --------------------------------------
CalcValue* val_sqrt(const CalcValue* x, CalcValue* r, int mode);
CalcValue* val_ln(const CalcValue* x, CalcValue* r, int mode);
CalcValue* val_log(const CalcValue* x, CalcValue* r, int mode);
CalcValue* val_exp(const CalcValue* x, CalcValue* r, int mode);
CalcValue* val_pow10(const CalcValue* x, CalcValue* r, int mode);
CalcValue* val_intg(const CalcValue* x, CalcValue* r, int mode);
CalcValue* val_int(const CalcValue* x, CalcValue* r, int mode);
CalcValue* val_frac(const CalcValue* x, CalcValue* r, int mode);
CalcValue* val_sinh(const CalcValue* x, CalcValue* r, int mode);
CalcValue* val_cosh(const CalcValue* x, CalcValue* r, int mode);
CalcValue* val_tanh(const CalcValue* x, CalcValue* r, int mode);
CalcValue* val_asinh(const CalcValue* x, CalcValue* r, int mode);
CalcValue* val_acosh(const CalcValue* x, CalcValue* r, int mode);
CalcValue* val_atanh(const CalcValue* x, CalcValue* r, int mode);
CalcValue* val_abs(const CalcValue* x, CalcValue* r, int mode);
// Trigonometry and the argument: x, result, angle unit (0 degrees,
// 1 radians, 2 grads), complex mode.
CalcValue* val_sin(const CalcValue* x, CalcValue* r, int unit, int mode);
CalcValue* val_cos(const CalcValue* x, CalcValue* r, int unit, int mode);
CalcValue* val_tan(const CalcValue* x, CalcValue* r, int unit, int mode);
CalcValue* val_asin(const CalcValue* x, CalcValue* r, int unit, int mode);
CalcValue* val_acos(const CalcValue* x, CalcValue* r, int unit, int mode);
CalcValue* val_atan(const CalcValue* x, CalcValue* r, int unit, int mode);
CalcValue* val_arg(const CalcValue* x, CalcValue* r, int unit, int mode);
// Real-only: a complex value 67, a complex list 25.
CalcValue* val_factorial(const CalcValue* x, CalcValue* r);
CalcValue* val_not(const CalcValue* x, CalcValue* r);
CalcValue* val_degree_mark(const CalcValue* x, CalcValue* r, int unit);
CalcValue* val_radian_mark(const CalcValue* x, CalcValue* r, int unit);
CalcValue* val_grad_mark(const CalcValue* x, CalcValue* r, int unit);
// Parts and exact forms.
CalcValue* val_real_part(const CalcValue* x, CalcValue* r);
CalcValue* val_imag_part(const CalcValue* x, CalcValue* r);
CalcValue* val_conj(const CalcValue* x, CalcValue* r);
CalcValue* val_negate(const CalcValue* x, CalcValue* r, int extra);
CalcValue* val_to_plain(const CalcValue* x, CalcValue* r);
CalcValue* val_to_fraction(const CalcValue* x, CalcValue* r);
// The tidy of trailing digits (FuncCode 44) of every element or part; one
// the tidy would carry past 9.99999999999999E99 stays as it is.
CalcValue* val_trim_digits(const CalcValue* x, CalcValue* r);
CalcValue* val_round_setting(const CalcValue* x, CalcValue* r, int n);
// The last step of a numeric result against a reference value, per part:
// trailing digits rounded (FuncCode 44), then a part within 1E-13 of the
// reference part's size (a reference part that is not zero) becomes zero.
// A list or matrix is error 62.
CalcValue* val_result_tidy(const CalcValue* x, const CalcValue* reference, CalcValue* r);

// ---- vectors (one-row or one-column matrices) ----------------------------------------
CalcValue* val_dotp(const CalcValue* a, const CalcValue* b, CalcValue* r);
CalcValue* val_crossp(const CalcValue* a, const CalcValue* b, CalcValue* r);
CalcValue* val_norm(const CalcValue* a, CalcValue* r);
CalcValue* val_angle_vectors(const CalcValue* a, const CalcValue* b, CalcValue* r, int unit);
CalcValue* val_unitv(const CalcValue* a, CalcValue* r);

// ---- single members ------------------------------------------------------------------
// A matrix goes to the matrix inverse; anything else is 1 / x.
CalcValue* val_reciprocal(const CalcValue* x, CalcValue* r, int mode);
CalcValue* val_cbrt(const CalcValue* x, CalcValue* r, int mode);
// The x-th root of y; a matrix y needs 1/x a real integer (69).
CalcValue* val_xroot(const CalcValue* x, const CalcValue* y, CalcValue* r, int mode);
// Pol( and Rec(: the list {r, theta} or {x, y} in a new 24-byte block.
CalcValue* val_pol(const CalcValue* x, const CalcValue* y, CalcValue* r, int unit);
CalcValue* val_rec(const CalcValue* rad, const CalcValue* theta, CalcValue* r, int unit);
// r at angle theta as x + yi; a radius below zero is 68.
CalcValue* val_polar(const CalcValue* rad, const CalcValue* theta, CalcValue* r, int unit);
CalcValue* val_to_exact_tol(const CalcValue* x, const CalcValue* tol, CalcValue* r);

// ---- lists -----------------------------------------------------------------------
CalcValue* val_list_gcd(const CalcValue* list, CalcValue* r);
CalcValue* val_list_lcm(const CalcValue* list, CalcValue* r);
// Every element converted between two unit tokens; a complex list is 3.
CalcValue* val_list_convert_unit(const CalcValue* list, uint8_t from, uint8_t to, CalcValue* r);
// MOD_Exp: a to the power b modulo m; a list b element by element.
CalcValue* val_pow_mod(const CalcValue* a, const CalcValue* b, const CalcValue* m, CalcValue* r);
CalcValue* val_list_pow_mod(const CalcValue* a, const CalcValue* list, const CalcValue* m, CalcValue* r);
// Normal probabilities and regression estimates, in place: 1, or 0 with x
// an error value (a matrix 62, a complex list 25, a complex value 67).
int val_prob_p(CalcValue* x);
int val_prob_q(CalcValue* x);
int val_prob_r(CalcValue* x);
int val_prob_t(CalcValue* x);
int val_reg_x_hat(CalcValue* x);
int val_reg_y_hat(CalcValue* x);
// Codes 56 to 61 of the above on every element of the list, in place.
int val_list_prob(uint16_t code, CalcValue* list);
// Frees the element block of a list or matrix (a work block) and zeroes the
// 12-byte reference; any other value is left alone.
void val_free_temp(CalcValue* value);

// ---- element-wise workers --------------------------------------------------------------
// code 2 x, 3 /, 32 / building fractions, 48 +, 49 -; another code makes
// every element error 3. Two lists must have equal lengths (error 9).
CalcValue* val_list_binop(uint16_t code, const CalcValue* a, const CalcValue* b, CalcValue* r, int mode);
// Two matrices of equal size, code 48 or 49.
CalcValue* val_mat_addsub(uint16_t code, const CalcValue* a, const CalcValue* b, CalcValue* r, int mode);
// A matrix and a number in either order, element by element.
CalcValue* val_mat_scale(const CalcValue* a, const CalcValue* b, CalcValue* r, int mode);
// Matrix a by number b with code 3 or 32; other operands 62.
CalcValue* val_mat_div_scalar(uint16_t code, const CalcValue* a, const CalcValue* b, CalcValue* r, int mode);

// ---- matrices ----------------------------------------------------------------------
CalcValue* val_mat_mul(const CalcValue* a, const CalcValue* b, CalcValue* r, int mode);
CalcValue* val_mat_pow(const CalcValue* a, const CalcValue* b, CalcValue* r, int mode);
CalcValue* val_identity(const CalcValue* n, CalcValue* r);
CalcValue* val_dim(const CalcValue* x, CalcValue* r);
// Command entries: the kind check (66 not a list; 65 not a matrix; 93 for
// Trn), then the calculation function's command.
CalcValue* val_sum(const CalcValue* x, CalcValue* r);
CalcValue* val_prod(const CalcValue* x, CalcValue* r);
CalcValue* val_cuml(const CalcValue* x, CalcValue* r);
CalcValue* val_percent(const CalcValue* x, CalcValue* r);
CalcValue* val_det(const CalcValue* x, CalcValue* r);
CalcValue* val_trn(const CalcValue* x, CalcValue* r);
CalcValue* val_ref(const CalcValue* x, CalcValue* r);
CalcValue* val_rref(const CalcValue* x, CalcValue* r);
