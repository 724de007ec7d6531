#pragma once
// The centred forms of the fits the graphs draw: each kept with the
// coefficients its fit stored, and found again by them wherever a curve,
// the trace, Y-CAL or the residuals evaluate those coefficients. The
// stored a·x + b, a + b·ln x or powers of x cancel at x far from 0 (years,
// time stamps) and keep few of the fit's digits.
#include <cstdint>

#include "firmware/number/stored/bcd_real.h"
#include "firmware/statcalc/regress/fit_centred.h"

// Keeps the form of a LinearReg (kinds 9, 25), Med-Med (10), Quad, Cubic or
// Quart (11-13) fit about its centre x̄, or of a LogReg (14) fit about its
// centre in ln(x ÷ x̄), beside its stored coefficients (a, b, ... as the
// results hold them), and the list of the fit's x (0 none known).
void sgraph_centred_keep(uint16_t kind, const BcdReal* coefficients, const RegCentred& form, uint16_t x_list = 0);
// True with the model value at x in *y (rounded once, then tidied as the
// model's other steps) when a kept form belongs to kind and coefficients.
bool sgraph_centred_value(uint16_t kind, const BcdReal* coefficients, const BcdReal& x, BcdReal* y);
// The value at x of a centred form of kind, as sgraph_centred_value gives
// it for a kept one: false where the form has none there.
bool sgraph_centred_form_value(uint16_t kind, const RegCentred& form, const BcdReal& x, BcdReal* y);
// True with the form kept for kind and its stored coefficients in *form,
// and the list of its x in *x_list when asked.
bool sgraph_centred_form(uint16_t kind, const BcdReal* coefficients, RegCentred* form, uint16_t* x_list = nullptr);
