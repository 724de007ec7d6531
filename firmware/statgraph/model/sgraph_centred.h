#pragma once
// The centred forms of the polynomial fits the graphs draw: each kept with
// the coefficients its fit stored, and found again by them wherever a
// curve, the trace or the residuals evaluate those coefficients.
#include <cstdint>

#include "firmware/number/stored/bcd_real.h"
#include "firmware/statcalc/regress/fit_centred.h"

// Keeps the form of a Quad, Cubic or Quart fit (kind 11-13) beside its
// stored coefficients (a, b, ... as the results hold them).
void sgraph_centred_keep(uint16_t kind, const BcdReal* coefficients, const RegCentred& form);
// True with the model value at x in *y (rounded once, then tidied as the
// model's other steps) when a kept form belongs to kind and coefficients.
bool sgraph_centred_value(uint16_t kind, const BcdReal* coefficients, const BcdReal& x, BcdReal* y);
