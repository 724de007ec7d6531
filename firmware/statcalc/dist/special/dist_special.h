// The special functions under the distribution cores, on working values:
// ln Gamma, the regularised incomplete gamma functions P and Q, ln B(a, 1/2),
// ln B(a, b) and the regularised incomplete beta function with its
// complement. Each returns 0 or the error code its output carries; an error
// argument is passed on to the output. Firmware thread only.
#pragma once
#include <cstdint>

#include "firmware/number/kernel/bcd_records.h"

// ln Gamma(x) by a ten-term Lanczos series: a negative x gives -2147483648
// without an error, 0 gives error 3, an undefined x comes back as it is.
uint16_t dist_log_gamma(const BcdWork* x, BcdWork* out);
// P(a, x) and Q(a, x) = 1 - P(a, x), each to its last digit however small
// (gamma_fine.h): x = 0 or a <= 0 gives error 3, x < 0 error 17, the break
// key error 1.
uint16_t dist_gamma_p(const BcdWork* a, const BcdWork* x, BcdWork* out);
uint16_t dist_gamma_q(const BcdWork* a, const BcdWork* x, BcdWork* out);
// P(k + 1, x) and Q(k + 1, x), k + 1 kept whole where it takes a 16th digit
// (k = 1E15): the Poisson tails P(X > k) and P(X <= k) of mean x.
uint16_t dist_gamma_p_next(const BcdWork* k, const BcdWork* x, BcdWork* out);
uint16_t dist_gamma_q_next(const BcdWork* k, const BcdWork* x, BcdWork* out);
// Both at once, p first: the cores that take the smaller tail.
uint16_t dist_gamma_pq(const BcdWork* a, const BcdWork* x, BcdWork* p, BcdWork* q);
// ln B(a, 1/2).
uint16_t dist_log_beta_half(const BcdWork* a, BcdWork* out);
// ln B(a, b) (through ln B(., 1/2) when a or b is 1/2).
uint16_t dist_log_beta(const BcdWork* a, const BcdWork* b, BcdWork* out);
// lower = I_x(a, b), upper = 1 - I_x(a, b), with q = 1 - x given by the
// caller: beta_inc_fine (beta_fine.h) on the smaller of x and q and its
// complement, rounded once. Errors go into lower only: 16 for a or b <= 0 or
// x or q outside 0..1, 3 when x + q is further than 1.5E-13 from 1 or the
// fraction does not settle, 1 for the break key.
uint16_t dist_beta_inc(const BcdWork* q, BcdWork* lower, const BcdWork* a, const BcdWork* b, const BcdWork* x,
                       BcdWork* upper);
