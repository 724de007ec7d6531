#pragma once
// The one-variable results the statistical graphs ask for beside the
// regressions: the modes of a list with frequencies, and the data of the
// normal probability plot. Lists are named by their number in the current
// list file (1 to 26).
#include <cstdint>

#include "firmware/number/stored/bcd_real.h"
#include "firmware/number/value/calc_value.h"

// The modes into the unnamed list "0LIST0" (ascending) and the largest
// frequency into out: 0, or the code (also as an error value in out): 77 a
// list that is missing or empty, 25 a complex one, 9 lengths that differ,
// 79 frequencies adding up to 0, 4 no work block, 1 a break.
uint16_t stat_mode(int32_t data, int32_t freq, CalcValue* out);

// The data sorted into work list "STAT" a, the normal quantile of each
// position into "STAT" b: 0, 25 anything but a real list, 4 a list that
// cannot be made, 1 a break.
uint16_t stat_normal_plot_data(int32_t data, int32_t a, int32_t b);
// (2i - 1) / (2n): 0, 1 a break, or the code of an error value.
uint16_t stat_npp_probability(uint32_t n, uint32_t i, BcdReal* out);
// The standard normal quantile of p (0 < p < 1): 0 or 3.
uint16_t stat_npp_quantile(const BcdReal* p, BcdReal* out);
// The quantile approximation on q = 1 - p and p: 0, 1 a break, 3 a
// logarithm or root that fails.
uint16_t stat_npp_probit(const BcdReal* q, const BcdReal* p, BcdReal* out);
