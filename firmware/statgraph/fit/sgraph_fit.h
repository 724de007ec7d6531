#pragma once
// The fit measures added after a regression: r^2 of the polynomial kinds
// and the mean square error MSe of every kind but Med-Med, from the data
// lists and the fit's own residual sum of squares in 23 digits (or, when the
// fit handed none over, the coefficients stored in the statistics results).
#include <cstdint>

#include "firmware/number/stored/bcd_real.h"

// Lists of the current list file, frequency 0 none (SinReg and
// LogisticReg never use one). 77 when the Y list is empty, else 0; a
// failing step leaves an error value in the output it reaches: MSe 16 with
// no more data than coefficients or a negative frequency, r^2 16 when
// negative, r^2 3 for the kinds that have none of their own (sine and
// logistic). r^2 is written only for kinds 11-13, 17 and 18.
int sgraph_calc_fit_measures(uint16_t kind, uint16_t x, uint16_t y, uint16_t freq, BcdReal* r2, BcdReal* mse);

// After a fit of kind on the lists x, y and freq (0 none): its own residual
// sum of squares (statcalc/regress/fit_sse.h), when it noted one, stands for
// the next fit measures of the same kind and lists; they take it in place of
// the residuals of the stored coefficients.
void sgraph_fit_hand_over(uint16_t kind, uint16_t x, uint16_t y, uint16_t freq);
