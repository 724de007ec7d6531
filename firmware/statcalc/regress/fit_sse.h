// The residual sum of squares a regression leaves for its fit measures: in
// 23 digits, from the fit's own unrounded coefficients on centred data, on
// the scale its kind measures (ln y for the fits on logarithms of y). The
// stored 15-digit coefficients evaluated again at raw x lost every digit of
// the residuals where x is a year or lies near 1E6.
#pragma once
#include "firmware/number/kernel/bcd_records.h"

// Forgets the sum of an earlier fit (before a worker runs).
void reg_sse_clear();
// The worker's sum, at the end of a successful fit.
void reg_sse_note(const BcdExt& sse);
// True with the sum noted since the last clear.
bool reg_sse_noted(BcdExt* sse);
