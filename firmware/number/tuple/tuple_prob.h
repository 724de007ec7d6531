// Pieces of the normal-probability tuples that live elsewhere.
#pragma once
#include "firmware/number/stored/bcd_real.h"

// The statistics result sigma x, or an error value.
void tuple_stat_sigma_x(BcdReal* out);
