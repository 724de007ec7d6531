// The argument check of Seq(: start, end and step must be real and agree in
// direction.
#pragma once
#include <cstdint>

#include "firmware/number/stored/bcd_real.h"

// 0 when end > start with step > 0, end < start with step < 0, or end =
// start with step != 0; 67 a complex argument, 8 an argument that cannot be
// compared (an error value), 76 anything else.
uint16_t seq_check_arguments(const BcdReal* start, const BcdReal* end, const BcdReal* step);
