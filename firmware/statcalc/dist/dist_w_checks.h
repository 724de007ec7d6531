#pragma once
// Parameter and result checks of the distribution cores, on working-form
// values. Each answers an error value with that error's own code first.
#include <cstdint>

#include "firmware/number/kernel/bcd_records.h"

// 0 when x > 0, else 16.
uint16_t dist_w_check_positive(const BcdWork* x);
// 0 when x equals its integer part (any sign), else 64.
uint16_t dist_w_check_integer(const BcdWork* x);
// 0 when x >= 0 and whole; 16 when negative, else 64.
uint16_t dist_w_check_nonneg_int(const BcdWork* x);
// 0 when x > 0 and whole; 16 when x <= 0, else 64.
uint16_t dist_w_check_positive_int(const BcdWork* x);
// 0 when 0 <= x <= 1, else 16.
uint16_t dist_w_check_prob(const BcdWork* x);
// 0 when x >= 0, else 16.
uint16_t dist_w_check_nonneg(const BcdWork* x);
// 0 when upper >= lower, else 76 (an error in lower is reported first).
uint16_t dist_w_check_bounds(const BcdWork* lower, const BcdWork* upper);
// A result that is a finite number: 0. An infinity becomes error 15 in
// place (15); undefined, true or false becomes error 3 in place (3).
uint16_t dist_w_check_finite(BcdWork* result);
// A zero or positive result below 1E-99 becomes 0; anything else is left.
// 0, or an error value's code.
uint16_t dist_w_flush_tiny(BcdWork* result);
// An input of a core: its own error code, 62 when it is not a finite number,
// else 0.
uint16_t dist_w_input(const BcdWork* x);
// A written result tidied by the trailing-digit rounding, then checked as
// dist_w_check_finite does and, with flush, below 1E-99 made 0. Returns the
// check's code.
uint16_t dist_w_tidy(BcdWork* result, bool flush = true);
