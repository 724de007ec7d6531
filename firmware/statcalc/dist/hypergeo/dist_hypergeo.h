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
// The sum of the probabilities from Lower (at least 0) to Upper (at most
// min(n, M), where every later term is 0), with a poll per term. 16 for a
// bound beyond the 32-bit range.
uint16_t dist_hypergeo_cd(BcdWork lower, BcdWork upper, BcdWork n, BcdWork M, BcdWork N, BcdWork* out);
// The smallest x with P(X <= x) >= area, walking up from 0 and stopping at
// min(n, M), the top of the support (Area 1 gives it at once).
uint16_t dist_hypergeo_inv_search(BcdWork area, BcdWork n, BcdWork M, BcdWork N, BcdWork* out);

// P(X = x) for valid whole n, M, N: 0 for an x outside the support; exact
// below a population of 20, by logarithms of binomial coefficients from 20
// on. *out is 0 first.
uint16_t dist_hypergeo_prob(const BcdWork& x, const BcdWork& n, const BcdWork& M, const BcdWork& N, BcdWork* out);
uint16_t dist_hypergeo_prob_exact(const BcdWork& x, const BcdWork& n, const BcdWork& M, const BcdWork& N, BcdWork* out);
// ln C(n, k) as a sum of min(k, n - k) logarithm pairs, with a poll per pair
// (1 for the break key); a value that is no 32-bit integer is copied to out
// with the conversion's code.
uint16_t dist_log_binom(const BcdWork& n, const BcdWork& k, BcdWork* out);
// C(n, k) = n! / ((n - k)! k!) and n! as products in working form.
uint16_t dist_binom_exact(const BcdWork& n, const BcdWork& k, BcdWork* out);
uint16_t dist_factorial(const BcdWork& n, BcdWork* out);
