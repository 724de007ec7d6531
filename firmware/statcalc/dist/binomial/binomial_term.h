// The binomial probability on 23 digits at every trial count the cores
// accept. Firmware thread only.
#pragma once
#include "firmware/number/kernel/bcd_records.h"

// C(n, x) p^x (1 - p)^(n - x) for whole n >= 1, whole 0 <= x <= n and
// 0 < p < 1, as the beta weight of (x + 1, n - x + 1) at p over
// (n + 1) p (1 - p): Stirling's series in the deviance form from 20 on, its
// shift p (n + 2) - (x + 1) formed exactly for n up to 1E97.
BcdExt binomial_term_fine(const BcdWork& n, const BcdWork& x, const BcdWork& p);
