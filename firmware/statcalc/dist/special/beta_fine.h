// The beta family on the kernel's 23-digit form: the log of the weight
// x^a y^b / B(a, b) and the regularised incomplete beta function run to
// convergence. The working-form routines of the t, F and binomial cores
// round these once. Firmware thread only.
#pragma once
#include <cstdint>

#include "firmware/number/kernel/bcd_records.h"

// The fraction's steps before it gives up: the binomial at 1E9 trials needs
// about a thousand.
constexpr int32_t kBetaFractionSteps = 200000;

// a ln x + b ln y - ln B(a, b) for a, b > 0 and x, y > 0 with x + y = 1: from
// 20 on Stirling's series in the deviance form -a (t - ln(1 + t)) for
// t = x (a + b)/a - 1, and the same for b, so that no large terms cancel.
// shift, where given, is x b - y a = (a + b)(x - a/(a + b)) formed by the
// caller to more digits than the two products keep.
BcdExt beta_log_weight(const BcdExt& a, const BcdExt& b, const BcdExt& x, const BcdExt& y,
                       const BcdExt* shift = nullptr);
// ln x from x and its complement y, the one of the two that keeps its digits.
BcdExt beta_log_of(const BcdExt& x, const BcdExt& y);
// lower = I_x(a, b) and upper = 1 - lower for a, b > 0, 0 <= x <= 1 and
// y = 1 - x: the continued fraction on the side where it converges fast gives
// that side directly. 0; 1 for the break key (polled every 256 steps); 3
// when the fraction does not settle within kBetaFractionSteps.
uint16_t beta_inc_fine(const BcdExt& a, const BcdExt& b, const BcdExt& x, const BcdExt& y, BcdExt* lower,
                       BcdExt* upper);
