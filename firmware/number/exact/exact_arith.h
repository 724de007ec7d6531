// Arithmetic that keeps exact forms where it can: the kind rules, the entries
// of + - x / and the power, roots, sign operations, the relations and
// plain-only operations, the fraction arithmetic and the gcd.
//
// Every entry decides the kind of the result from its operands, computes in
// that kind, and when the exact computation fails or its result does not fit,
// computes again from the operands as they were on entry in plain decimals.
// Operand a is also the result; b is only read. Kinds are 4 (plain), 10, 11,
// 12 (exact forms); error values count as 4 and are passed on.
#pragma once
#include <cstdint>

#include "firmware/number/exact/exact_forms.h"

// ---- kinds -------------------------------------------------------------------
int num_exact_kind2(const BcdWork* a, const BcdWork* b);     // of a + b, a - b, a * b, a / b
int num_exact_kind_div(const BcdWork* a, const BcdWork* b);  // of the fraction-building division

// ---- two-operand entries -----------------------------------------------------
uint16_t num_exact_add(BcdWork* a, const BcdWork* b);
uint16_t num_exact_sub(BcdWork* a, const BcdWork* b);
uint16_t num_exact_add_alt(BcdWork* a, const BcdWork* b);
uint16_t num_exact_sub_alt(BcdWork* a, const BcdWork* b);
uint16_t num_exact_mul(BcdWork* a, const BcdWork* b);
uint16_t num_exact_div(BcdWork* a, const BcdWork* b);
// Division that makes a fraction of two integers (1 / 3 is 1/3).
uint16_t num_exact_div_frac(BcdWork* a, const BcdWork* b);
uint16_t num_exact_pow(BcdWork* a, const BcdWork* b);
// a ^ b for a negative a: b must be a fraction with an odd denominator, else 17.
uint16_t num_exact_pow_negative(BcdWork* a, const BcdWork* b);
// a ^ (k/2) for a >= 0 through the square root.
uint16_t num_exact_pow_half(BcdWork* a, const BcdWork* b);

// Relations (a becomes 1 or 0) and the operations that work on plain values.
uint16_t num_exact_rel_eq(BcdWork* a, const BcdWork* b);
uint16_t num_exact_rel_ne(BcdWork* a, const BcdWork* b);
uint16_t num_exact_rel_lt(BcdWork* a, const BcdWork* b);
uint16_t num_exact_rel_gt(BcdWork* a, const BcdWork* b);
uint16_t num_exact_rel_le(BcdWork* a, const BcdWork* b);
uint16_t num_exact_rel_ge(BcdWork* a, const BcdWork* b);
uint16_t num_exact_npr(BcdWork* a, const BcdWork* b);
uint16_t num_exact_ncr(BcdWork* a, const BcdWork* b);
uint16_t num_exact_and(BcdWork* a, const BcdWork* b);
uint16_t num_exact_or(BcdWork* a, const BcdWork* b);
uint16_t num_exact_xor(BcdWork* a, const BcdWork* b);
uint16_t num_exact_rmdr(BcdWork* a, const BcdWork* b);
uint16_t num_exact_mod(BcdWork* a, const BcdWork* b);
uint16_t num_exact_int_div(BcdWork* a, const BcdWork* b);

// ---- unary entries -----------------------------------------------------------
uint16_t num_exact_sqrt(BcdWork* x);
uint16_t num_work_abs_exact(BcdWork* x);
uint16_t num_work_negate_exact(BcdWork* x);
uint16_t num_exact_tidy(BcdWork* x);           // plain values only
uint16_t num_exact_square(BcdWork* x);
uint16_t num_exact_reciprocal(BcdWork* x);
uint16_t num_exact_signum(BcdWork* x);         // x becomes -1, 0 or 1

// ---- tests on plain values ---------------------------------------------------
int num_work_cmp_plain(const BcdWork* a, const BcdWork* b);  // 1 =, 2 <, 4 >, 240 error
int num_work_sign_plain(const BcdWork* x);                   // 1 zero, 2 neg, 4 pos, 240
int num_work_cmp_one(const BcdWork* x);
int num_work_abs_within(const BcdWork* x, const BcdWork* limit);
int num_work_is_even(const BcdWork* x);
int num_work_is_odd(const BcdWork* x);
int16_t num_exact_exponent(const BcdWork* x);
uint16_t num_exact_to_int16(const BcdWork* x, int16_t* out);

// ---- fractions ---------------------------------------------------------------
// a and b fraction forms or integers.
uint16_t num_exact_frac_add(BcdWork* a, const BcdWork* b);
uint16_t num_exact_frac_sub(BcdWork* a, const BcdWork* b);
uint16_t num_exact_frac_mul(BcdWork* a, const BcdWork* b);
uint16_t num_exact_frac_div(BcdWork* a, const BcdWork* b);
uint16_t num_exact_frac_pow(BcdWork* a, const BcdWork* b);
uint16_t num_exact_frac_sqrt(BcdWork* x);
// Building blocks on a record.
void num_exact_frac_improper(MixedFraction* f);
uint16_t num_exact_frac_reduce(BcdWork* numerator, BcdWork* denominator);
void num_exact_frac_normalize(MixedFraction* f);
uint16_t num_exact_frac_carry(MixedFraction* f);

// ---- greatest common divisor -------------------------------------------------
// a = gcd(a, b) of two integers (else 64); with poll set, a break gives 1.
uint16_t num_work_gcd(BcdWork* a, const BcdWork* b, int poll);
uint16_t num_work_gcd_quiet(BcdWork* a, const BcdWork* b);
// The poll of the polled gcd: num_poll_break, or a tool's counting wrapper
// (nullptr restores num_poll_break).
using NumExactPoll = int (*)();
void num_exact_set_poll(NumExactPoll poll);
// The break poll of the exact layer's loops (gcd, surd powers): that poll.
int num_exact_poll();

// ---- the surd and pi workers -------------------------------------------------
// 11 when a surd operation on a and b can stay exact, else 4.
int num_exact_surd_kind2(const BcdWork* a, const BcdWork* b);
uint16_t num_exact_surd_add(BcdWork* a, const BcdWork* b);
uint16_t num_exact_surd_sub(BcdWork* a, const BcdWork* b);
uint16_t num_exact_surd_mul(BcdWork* a, const BcdWork* b);
uint16_t num_exact_surd_div(BcdWork* a, const BcdWork* b);
uint16_t num_exact_surd_pow(BcdWork* a, const BcdWork* b);
// sqrt((p + q sqrt r) / L) denested when it can be, else the fallback roots.
uint16_t num_exact_surd_sqrt(BcdWork* x);
// The square root that every root takes while exact results are on.
uint16_t num_exact_sqrt_exact(BcdWork* x);
uint16_t num_exact_pi_add(BcdWork* a, const BcdWork* b);
uint16_t num_exact_pi_sub(BcdWork* a, const BcdWork* b);
uint16_t num_exact_pi_mul(BcdWork* a, const BcdWork* b);
uint16_t num_exact_pi_div(BcdWork* a, const BcdWork* b);
