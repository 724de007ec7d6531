// Argument checks of the distribution functions that other calculation
// functions share.
#pragma once
#include <cstdint>

#include "firmware/number/stored/bcd_real.h"

// 0 when 0 <= x <= 1; an error value's own code; 16 otherwise.
uint16_t dist_check_unit_interval(const BcdReal* x);
