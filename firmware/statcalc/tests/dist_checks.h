// Argument validators of the confidence intervals, the tests and the random
// numbers: each checks one stored real and answers 0 when it accepts it, an
// error value's own code, or 16 (a comparison the number library cannot
// make counts as outside too) or 64 (not a whole number).
#pragma once
#include <cstdint>

#include "firmware/number/stored/bcd_real.h"

// x > 0 and whole: 16 when x <= 0, 64 when not whole.
uint16_t dist_check_positive_int(const BcdReal* x);
// x >= 0 and whole: 16 when x < 0, 64 when not whole.
uint16_t dist_check_nonneg_int(const BcdReal* x);
// x >= 0.
uint16_t dist_check_nonneg(const BcdReal* x);
// x > 0.
uint16_t dist_check_positive(const BcdReal* x);
// 0 <= x < 1 (a confidence level).
uint16_t dist_check_level(const BcdReal* x);
// 0 <= x <= 1.
uint16_t dist_check_unit_interval(const BcdReal* x);
