#pragma once
// The hypergeometric distribution under its cores: x successes in n draws
// without replacement from a population of N holding M successes. These
// routines classify nothing and tidy nothing: a check meeting an error value
// returns that error's code. On working values; each returns 0 or an error
// code. Firmware thread only.
#include <cstdint>

#include "firmware/number/kernel/bcd_records.h"

// The validated computations behind the three cores.
uint16_t dist_hypergeo_pd(BcdWork x, BcdWork n, BcdWork M, BcdWork N, BcdWork* out);
// The sum of the probabilities from Lower to Upper on 23 digits, walked
// outwards from the mode with a poll per term until the terms no longer
// count. 16 for a bound beyond the 32-bit range.
uint16_t dist_hypergeo_cd(BcdWork lower, BcdWork upper, BcdWork n, BcdWork M, BcdWork N, BcdWork* out);
// The smallest x with P(X <= x) >= area (Area 1 gives min(n, M) at once,
// Area 0 gives 0): hypergeo_inverse_fine, a poll per term.
uint16_t dist_hypergeo_inv_search(BcdWork area, BcdWork n, BcdWork M, BcdWork N, BcdWork* out);

// P(X = x) for valid whole n, M, N: 0 for an x outside the support; exact
// below a population of 20, on 23 digits from 20 on (a count beyond 32 bits
// gives the conversion's code). *out is 0 first.
uint16_t dist_hypergeo_prob(const BcdWork& x, const BcdWork& n, const BcdWork& M, const BcdWork& N, BcdWork* out);
uint16_t dist_hypergeo_prob_exact(const BcdWork& x, const BcdWork& n, const BcdWork& M, const BcdWork& N, BcdWork* out);
// C(n, k) = n! / ((n - k)! k!) and n! as products in working form.
uint16_t dist_binom_exact(const BcdWork& n, const BcdWork& k, BcdWork* out);
uint16_t dist_factorial(const BcdWork& n, BcdWork* out);
