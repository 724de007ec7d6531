// The binomial tails by a direct sum on 23 digits, for the trial counts
// where the sum is short: both come out right to the last digit, so that a
// cumulative probability that is an exact decimal meets the Area that
// names it. Firmware thread only.
#pragma once
#include <cstdint>

#include "firmware/number/kernel/bcd_records.h"

// Trial counts up to this one take the sum.
constexpr int32_t kBinomialSumTrials = 1000000;

// *below = P(X <= x) and *above = P(X > x) for whole n <= kBinomialSumTrials,
// 0 < p < 1 and 0 <= x < n: the smaller side summed outwards from x until
// its terms no longer count, the other its complement. 0, or 1 for the
// break key.
uint16_t binomial_tails_sum(int32_t n, const BcdWork& p, int32_t x, BcdWork* below, BcdWork* above);
