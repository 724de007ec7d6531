// The chi-square distribution under its cores: the upper-tail probability
// that the tests integrate and the inverse search. On working values; each
// returns 0 or an error code. Firmware thread only.
#pragma once
#include <cstdint>

#include "firmware/number/kernel/bcd_records.h"

// out = x with P(X > x) = area for df degrees of freedom (a positive whole
// number: 16 or 64 otherwise); area 0 gives 9.99E99, 1 gives 0.
uint16_t dist_inv_chi2_search(BcdWork area, BcdWork df, BcdWork* out);
// out = P(lower < X < upper), the cumulative core's p on a block of its own;
// returns the core's code.
uint16_t dist_chi2_upper_prob(BcdWork lower, BcdWork upper, BcdWork df, BcdWork* out);
