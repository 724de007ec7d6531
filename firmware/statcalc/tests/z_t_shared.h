#pragma once
// Steps that the Z and t tests and the intervals share.
#include <cstdint>

#include "firmware/number/stored/bcd_real.h"

// A σ or sx that must be positive: its error code, 16 when not above 0.
uint16_t test_check_spread(const BcdReal& s);
// A count x of n trials: x whole and not negative, n whole and positive,
// x not above n (16).
uint16_t test_check_count(const BcdReal& x, const BcdReal& n);
// (x̄ - μ0) ÷ d, as x̄ ÷ d - μ0 ÷ d when d is 1 or more (no overflow).
BcdReal test_standardise(const BcdReal& xbar, const BcdReal& mu0, const BcdReal& d);
// (x1 - x2) ÷ s, as x1 ÷ s - x2 ÷ s when s is 1 or more.
BcdReal test_difference_over(const BcdReal& x1, const BcdReal& x2, const BcdReal& s);
// For √(a² + b²) = M √(1 + r²) without overflow: M the larger of a and b
// and w = √(1 + r²), r the smaller ÷ the larger. False when w is an error
// value (both 0, or an error operand).
bool test_hypot_parts(const BcdReal& a, const BcdReal& b, BcdReal* big, BcdReal* w);
// M × w, or false when it would pass 9.99E99 (9.99E99 ÷ w < M) or w fails.
bool test_hypot(const BcdReal& a, const BcdReal& b, BcdReal* out);
