// The F distribution under its cores: the probability that the F test and
// the analysis of variance integrate, and the inverse search. On working
// values; each returns 0 or an error code. Firmware thread only.
#pragma once
#include <cstdint>

#include "firmware/number/kernel/bcd_records.h"

// out = x with P(F > x) = area for n and d degrees of freedom (positive
// whole numbers: 16 or 64 otherwise); area 0 gives 9.99E99, 1 gives 0.
uint16_t dist_inv_f_search(BcdWork area, BcdWork n, BcdWork d, BcdWork* out);
// out = P(lower < F < upper), the cumulative core's p on a block of its own;
// returns the core's code.
uint16_t dist_f_upper_prob(BcdWork lower, BcdWork upper, BcdWork n, BcdWork d, BcdWork* out);
