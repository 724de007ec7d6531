// Decimals to fractions and the reshaping of fraction forms: the fraction
// search, the conversion behind "to fraction", reduction, the improper form,
// the reducibility test and the manual simplification command Simp.
#pragma once
#include <cstdint>

#include "firmware/number/exact/exact_forms.h"

// Set to 1 by Simp when the fraction cannot be simplified further; the line
// executor reads and clears it.
extern uint32_t simp_fully_simplified;

// record[0] holds x on entry. 1 found: record = whole, numerator, denominator
// (whole and numerator with x's sign); 0 not found, record[0] unchanged.
// A tolerance of zero asks for a fraction as exact as the digits allow.
int num_frac_search(BcdWork record[3], const BcdWork* tol);
// x becomes its fraction form when the search finds one; else unchanged.
uint16_t num_exact_to_fraction(BcdWork* x, const BcdWork* tol);

uint16_t num_work_reduce_fraction(BcdWork* x);
uint16_t num_exact_frac_to_improper(BcdWork* x);
int num_exact_frac_is_reducible(const BcdWork* x);

// Simp: divides the fraction v by n (0 chooses the smallest divisor and writes
// it into n). Works only with manual simplification on.
uint16_t num_exact_simp(BcdWork* n, BcdWork* v);
// 0 and f divided by d, or 49 when d does not divide both parts.
uint16_t num_exact_frac_divide_by(const BcdWork* d, MixedFraction* f);
