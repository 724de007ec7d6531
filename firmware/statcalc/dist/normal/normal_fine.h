// The normal routines' steps on the kernel's 23-digit form. Probabilities
// and bounds are carried unrounded from the standardised bound to the result
// and rounded once there: a bound rounded to 15 digits before erf moves the
// result by up to 5E-15 times the density, which reaches its last digit.
#pragma once
#include "firmware/number/kernel/bcd_records.h"

// out = erf(x) (kind 0) or erfc(x) (kind 1); x finite.
void dist_erf_fine(const BcdExt& x, int kind, BcdExt* out);
// e^(y^2) erfc(y) for y >= 0, which keeps its digits where erfc(y) itself
// would leave the range (the large-argument form holds for every y from 4).
BcdExt dist_erfcx_fine(const BcdExt& y);
// x / sqrt2 and x * sqrt2, unrounded.
BcdExt normal_over_sqrt2(const BcdExt& x);
BcdExt normal_times_sqrt2(const BcdExt& x);
// The 23-digit form of a working value, and back with one rounding (returns
// the working routines' code).
BcdExt normal_fine(const BcdWork& x);
uint16_t normal_round(BcdExt v, BcdWork* out);
// dist_inv_erf with the result unrounded; 0 or the code of the result.
uint16_t dist_inv_erf_fine(const BcdWork* target, BcdExt* out, const BcdWork* area, int rule);
