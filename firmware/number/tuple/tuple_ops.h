// Operations on derivative tuples (count 1 or 2): binary operations give
// full tuples, one-argument functions local tuples (f, f', f'' at the
// argument's value) that the evaluator chains with tuple_chain_rule. The
// result's count is the first operand's. No allocation; firmware thread only.
#pragma once
#include "firmware/number/tuple/tuple_value.h"

using TupleOp2 = void (*)(const TupleValue* a, const TupleValue* b, TupleValue* r);
void tuple_add_internal(const TupleValue* a, const TupleValue* b, TupleValue* r);
void tuple_add(const TupleValue* a, const TupleValue* b, TupleValue* r);
void tuple_sub_internal(const TupleValue* a, const TupleValue* b, TupleValue* r);
void tuple_sub(const TupleValue* a, const TupleValue* b, TupleValue* r);
void tuple_mul(const TupleValue* a, const TupleValue* b, TupleValue* r);
void tuple_div(const TupleValue* a, const TupleValue* b, TupleValue* r);
void tuple_div_frac(const TupleValue* a, const TupleValue* b, TupleValue* r);
// Component 0 as the ordinary operation gives it for (a0, b0); the
// derivatives 2 (relations, logical) or 3 (integer-valued), rescued to 0
// when both operands are constants.
void tuple_eq(const TupleValue* a, const TupleValue* b, TupleValue* r);
void tuple_ne(const TupleValue* a, const TupleValue* b, TupleValue* r);
void tuple_lt(const TupleValue* a, const TupleValue* b, TupleValue* r);
void tuple_gt(const TupleValue* a, const TupleValue* b, TupleValue* r);
void tuple_le(const TupleValue* a, const TupleValue* b, TupleValue* r);
void tuple_ge(const TupleValue* a, const TupleValue* b, TupleValue* r);
void tuple_and(const TupleValue* a, const TupleValue* b, TupleValue* r);
void tuple_or(const TupleValue* a, const TupleValue* b, TupleValue* r);
void tuple_xor(const TupleValue* a, const TupleValue* b, TupleValue* r);
void tuple_rmdr(const TupleValue* a, const TupleValue* b, TupleValue* r);
void tuple_int_div(const TupleValue* a, const TupleValue* b, TupleValue* r);
void tuple_npr(const TupleValue* a, const TupleValue* b, TupleValue* r);
void tuple_ncr(const TupleValue* a, const TupleValue* b, TupleValue* r);
// a the base, b the exponent.
void tuple_pow(const TupleValue* a, const TupleValue* b, TupleValue* r);

// One-argument functions (local tuples).
void tuple_square(const TupleValue* x, TupleValue* r);
void tuple_recip(const TupleValue* x, TupleValue* r);

// One-argument functions: (argument, result, angle unit); functions without
// an angle ignore the unit.
using TupleOp1 = void (*)(const TupleValue* x, TupleValue* r, int unit);
void tuple_sqrt(const TupleValue* x, TupleValue* r, int unit);
void tuple_cbrt(const TupleValue* x, TupleValue* r, int unit);
void tuple_exp(const TupleValue* x, TupleValue* r, int unit);
void tuple_ln(const TupleValue* x, TupleValue* r, int unit);
void tuple_log(const TupleValue* x, TupleValue* r, int unit);
void tuple_pow10(const TupleValue* x, TupleValue* r, int unit);
void tuple_sin(const TupleValue* x, TupleValue* r, int unit);
void tuple_cos(const TupleValue* x, TupleValue* r, int unit);
void tuple_tan(const TupleValue* x, TupleValue* r, int unit);
void tuple_asin(const TupleValue* x, TupleValue* r, int unit);
void tuple_acos(const TupleValue* x, TupleValue* r, int unit);
void tuple_atan(const TupleValue* x, TupleValue* r, int unit);
void tuple_sinh(const TupleValue* x, TupleValue* r, int unit);
void tuple_cosh(const TupleValue* x, TupleValue* r, int unit);
void tuple_tanh(const TupleValue* x, TupleValue* r, int unit);
void tuple_asinh(const TupleValue* x, TupleValue* r, int unit);
void tuple_acosh(const TupleValue* x, TupleValue* r, int unit);
void tuple_atanh(const TupleValue* x, TupleValue* r, int unit);
void tuple_abs(const TupleValue* x, TupleValue* r, int unit);
void tuple_int(const TupleValue* x, TupleValue* r, int unit);
void tuple_intg(const TupleValue* x, TupleValue* r, int unit);
void tuple_frac(const TupleValue* x, TupleValue* r, int unit);
void tuple_negate(const TupleValue* x, TupleValue* r, int unit);
void tuple_not(const TupleValue* x, TupleValue* r, int unit);
void tuple_factorial(const TupleValue* x, TupleValue* r, int unit);
void tuple_deg_mark(const TupleValue* x, TupleValue* r, int unit);
void tuple_rad_mark(const TupleValue* x, TupleValue* r, int unit);
void tuple_grad_mark(const TupleValue* x, TupleValue* r, int unit);

// n the index, y the radicand: y^(1/n).
void tuple_xroot(const TupleValue* n, const TupleValue* y, TupleValue* r);
// log base a of v.
void tuple_logab(const TupleValue* a, const TupleValue* v, TupleValue* r);
// Every component 0..count: trailing-digit rounding (a component it would
// carry past 9.99999999999999E99 stays as computed), exact forms to plain
// decimals, fractions reduced.
void tuple_trim_digits(const TupleValue* x, TupleValue* r);
void tuple_to_plain(const TupleValue* x, TupleValue* r);
void tuple_reduce_fractions(const TupleValue* x, TupleValue* r);
// Normal probabilities; t( takes its slope 1 / sigma x from the statistics
// result.
void tuple_prob_p(const TupleValue* x, TupleValue* r, int unit);
void tuple_prob_q(const TupleValue* x, TupleValue* r, int unit);
void tuple_prob_r(const TupleValue* x, TupleValue* r, int unit);
void tuple_prob_t(const TupleValue* x, TupleValue* r, int unit);
// from: the unit after the value, to: the unit after the conversion mark.
void tuple_convert_units(const TupleValue* x, uint8_t from, uint8_t to, TupleValue* r);
