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

// ---- one operand ------------------------------------------------------------------
CalcValue* val_sqrt(const CalcValue* x, CalcValue* r, int mode);
CalcValue* val_abs(const CalcValue* x, CalcValue* r, int mode);
CalcValue* val_conj(const CalcValue* x, CalcValue* r);
CalcValue* val_factorial(const CalcValue* x, CalcValue* r);

// ---- lists -----------------------------------------------------------------------
CalcValue* val_list_gcd(const CalcValue* list, CalcValue* r);
CalcValue* val_list_lcm(const CalcValue* list, CalcValue* r);
// Frees the element block of a list or matrix (a work block) and zeroes the
// 12-byte reference; any other value is left alone.
void val_free_temp(CalcValue* value);

// ---- matrices ----------------------------------------------------------------------
CalcValue* val_mat_mul(const CalcValue* a, const CalcValue* b, CalcValue* r, int mode);
CalcValue* val_mat_pow(const CalcValue* a, const CalcValue* b, CalcValue* r, int mode);
CalcValue* val_identity(const CalcValue* n, CalcValue* r);
CalcValue* val_dim(const CalcValue* x, CalcValue* r);
