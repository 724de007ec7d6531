#pragma once
// The parameter-and-result records of the confidence intervals: the
// caller's word first, then the fields in order, 32-bit words and 12-byte
// stored reals packed without gaps (every offset a multiple of 4). They live
// in memory only, between the command bodies, the interval routines and the
// result recorders; nothing stores them.
//
// In List mode the routines write the statistics they found (x̄ and sx
// rounded, n copied, also over the input n); in Variable mode the Z
// intervals write -1 as sx to say there is none.
#include <cstddef>

#include "firmware/number/stored/bcd_real.h"
#include "firmware/statcalc/dist/dist_params.h"

struct OneSampleZInterval {
  DistWord setup19;
  BcdReal level, sigma, xbar, n;
  DistWord list, freq;
  BcdReal lower, upper, sx_out, xbar_out, n_out;
};

struct TwoSampleZInterval {
  DistWord setup19;
  BcdReal level, sigma1, sigma2, xbar1, xbar2, n1, n2;
  DistWord list1, list2, freq1, freq2;
  BcdReal lower, upper, sx1_out, sx2_out, xbar1_out, xbar2_out, n1_out, n2_out;
};

struct OnePropZInterval {
  DistWord setup19;
  BcdReal level, x, n;
  BcdReal lower, upper, phat;
};

struct TwoPropZInterval {
  DistWord setup19;
  BcdReal level, x1, x2, n1, n2;
  BcdReal lower, upper, phat1, phat2;
};

struct OneSampleTInterval {
  DistWord setup19;
  BcdReal level, xbar, sx, n;
  DistWord list, freq;
  BcdReal lower, upper, sx_out, xbar_out, n_out;
};

struct TwoSampleTInterval {
  DistWord setup19;
  BcdReal level, xbar1, xbar2, sx1, sx2, n1, n2;
  DistWord list1, list2, freq1, freq2, pooled;  // pooled: 0 off
  BcdReal lower, upper, df, sx1_out, sx2_out, xbar1_out, xbar2_out, n1_out, n2_out, sp;
};

static_assert(offsetof(OneSampleZInterval, lower) == 60 && sizeof(OneSampleZInterval) == 120);
static_assert(offsetof(TwoSampleZInterval, lower) == 104 && sizeof(TwoSampleZInterval) == 200);
static_assert(offsetof(OnePropZInterval, lower) == 40 && sizeof(OnePropZInterval) == 76);
static_assert(offsetof(TwoPropZInterval, lower) == 64 && sizeof(TwoPropZInterval) == 112);
static_assert(offsetof(OneSampleTInterval, lower) == 60 && sizeof(OneSampleTInterval) == 120);
static_assert(offsetof(TwoSampleTInterval, lower) == 108 && sizeof(TwoSampleTInterval) == 228);
