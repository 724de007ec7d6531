// The gamma family on the kernel's 23-digit form: ln Gamma, the log of the
// Poisson weight x^a e^-x / Gamma(a + 1) and the regularised incomplete
// gamma functions run to convergence. The working-form routines of the
// Poisson and chi-square cores round these once. Firmware thread only.
#pragma once
#include <cstdint>

#include "firmware/number/kernel/bcd_records.h"

// ln Gamma(x) for x > 0: Stirling's series from x + m >= 20, less the log of
// the product x (x + 1) ... (x + m - 1).
BcdExt gamma_log_fine(const BcdExt& x);
// The Stirling correction ln Gamma(z) - ((z - 1/2) ln z - z + ln sqrt(2 pi))
// for z >= 20 (the tenth term of its series is below 1E-26), and ln sqrt(2 pi).
BcdExt gamma_stirling_fine(const BcdExt& z);
const BcdExt& gamma_ln_sqrt_2pi();
// t - ln(1 + t) for t > -1, by its series where the two nearly cancel.
BcdExt gamma_log_excess(const BcdExt& t);
// a ln x - x - ln Gamma(a + 1) for x > 0 and a > -1; from a = 20 on as
// -a (t - ln(1 + t)) - ln sqrt(2 pi a) - the Stirling correction, t = x/a - 1,
// so that the large terms cancel before they are formed.
BcdExt gamma_log_weight(const BcdExt& a, const BcdExt& x);
// P(a, x) and Q(a, x) for a > 0 and x > 0, both to 23 digits: below
// a = 1E4 the series below a + 1 and the continued fraction from there on,
// each the one that gives the smaller of the two directly; from 1E4 on the
// uniform expansion. 0; 1 for the break key (polled every 256 steps); 3 when
// the series or the fraction has not settled within its step bound.
uint16_t gamma_inc_fine(const BcdExt& a, const BcdExt& x, BcdExt* p, BcdExt* q);
