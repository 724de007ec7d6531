#pragma once
// A fit's formula written about its centre: at x far from 0 (years, time
// stamps, x near 1E6) the formula's powers of X cancel to a text that
// misses the fit, for a polynomial to the constant 0.
#include <cstddef>
#include <cstdint>

#include "firmware/number/stored/bcd_real.h"
#include "firmware/statcalc/regress/fit_centred.h"

// For a line, polynomial or log fit whose centred form is kept beside these
// stored coefficients: when `table` (the formula of the coefficients, in
// linear form), evaluated as the graphs evaluate it, lies further than
// 1E-10 of the fit's spread from the fit at an x of its data, writes
// q4(X-c)^4+...+q0, or q0+q1 ln (X÷c) for LogReg (q0+2q1 tanh⁻¹ ((X-c)÷
// (X+c)) where that misses the fit too), into out (size bytes,
// 0-terminated): the length, or -1 when it does not fit (out then empty).
// 0 when the table holds the fit, out untouched.
int sgraph_centred_formula(int kind, const BcdReal* coefficients, const uint8_t* table, uint8_t* out, size_t size);
// The same for a fit no graph keeps (LinearReg tTest's line): its centred
// form and the list of its x (1-255 of the current list file) given.
int sgraph_centred_formula_of(int kind, const RegCentred& form, uint16_t list, const uint8_t* table, uint8_t* out,
                              size_t size);
