// The grid that ranks SinReg's frequencies: the residual sum of squares of
// the fit linear in d, A and B at b = h, 2h, ... (the most sign changes the
// points can show), only to choose the b worth a search. Fresh sines and a
// residual pass in the library's arithmetic at every b took minutes at 999
// points; here the sines and cosines of b x are carried from one b to the
// next by the angle addition (re-seeded from the library's sine every 64
// steps) in decimal fixed point of 17 digits, and the sums go the same way.
#pragma once
#include <cstdint>

#include "firmware/number/stored/bcd_real.h"

// The grid over j = 1 .. last (b = j h) for the n points of the work blocks
// hx and hy (x sorted, y not all equal): into best[0 .. max - 1] (max at
// most 16) the j of
// the least local minima, least first (j = 1 counts when it lies no higher
// than j = 2; j = last never). The count, -1 for a break, -4 without a work
// block.
int reg_sin_grid_minima(uint32_t hx, uint32_t hy, uint32_t n, const BcdReal& h, int32_t last, int32_t* best, int max);
