// The inverse normal distribution that RanNorm#( asks of the statistical
// computation: x with P(X <= x) = u for X normal (mu, sigma).
#pragma once
#include <cstdint>

#include "firmware/number/stored/bcd_real.h"

// 0 with x set, or the error code of the inverse.
uint16_t ran_inverse_normal(const BcdReal* u, const BcdReal* sigma, const BcdReal* mu, BcdReal* x);
