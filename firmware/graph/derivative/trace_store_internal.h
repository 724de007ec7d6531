#pragma once
// What the three point stores share.
#include <cstdint>

#include "firmware/number/stored/bcd_real.h"

// A real into a letter variable unless it is an error value.
void trace_store_letter(uint8_t letter, const BcdReal& value);
// The slope becomes the error value of the code: 0 for a tolerated code,
// else the code.
int trace_slope_error(BcdReal* slope, int code);
// a / b with the vertical line's mark for a zero b under a nonzero a.
BcdReal trace_slope_ratio(const BcdReal& a, const BcdReal& b);
