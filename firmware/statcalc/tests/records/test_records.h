#pragma once
// The parameter-and-result records of the Z and t tests, byte for byte:
// little-endian 32-bit words (the caller's word at 0, the alternative at 4,
// list numbers, the pooled switch) and 12-byte stored reals. The test
// routines read their inputs and write their results here; the command
// bodies fill the inputs and the result recorders read the outputs.
//
// cond: 0 not equal (two tails), 1 less (left tail), anything else greater.
// A list or frequency word is a statistics list number; a frequency of 0
// means every frequency is 1. Fields marked out are written by the test;
// "(List)" outputs only when the data come from lists.
#include <cstddef>

#include "firmware/number/stored/bcd_real.h"
#include "firmware/statcalc/dist/dist_params.h"

struct OneSampleZRecord {
  DistWord setup19, cond;
  BcdReal mu0, sigma, xbar, n;  // n: in (Variable), out (List)
  DistWord list, freq;
  BcdReal z, p, xbar_out, sx_out, n_out;  // out; sx_out and n_out (List)
};

struct TwoSampleZRecord {
  DistWord setup19, cond;
  BcdReal sigma1, sigma2, xbar1, xbar2, n1, n2;
  DistWord list1, list2, freq1, freq2;
  BcdReal z, p, xbar1_out, xbar2_out, sx1_out, sx2_out, n1_out, n2_out;
};

struct OnePropZRecord {
  DistWord setup19, cond;
  BcdReal p0, x, n;
  BcdReal z, p, phat;
};

struct TwoPropZRecord {
  DistWord setup19, cond;
  BcdReal x1, x2, n1, n2;
  BcdReal z, p, phat1, phat2, phat;  // phat: the pooled proportion
};

struct OneSampleTRecord {
  DistWord setup19, cond;
  BcdReal mu0, xbar, sx, n;
  DistWord list, freq;
  BcdReal t, p, xbar_out, sx_out, n_out;
};

struct TwoSampleTRecord {
  DistWord setup19, cond;
  BcdReal xbar1, xbar2, sx1, sx2, n1, n2;
  DistWord list1, list2, freq1, freq2, pooled;  // pooled: 0 off
  BcdReal t, p, df, xbar1_out, xbar2_out, sx1_out, sx2_out, n1_out, n2_out, sp;
};

static_assert(offsetof(OneSampleZRecord, list) == 56 && offsetof(OneSampleZRecord, z) == 64 &&
              offsetof(OneSampleZRecord, n_out) == 112 && sizeof(OneSampleZRecord) == 124);
static_assert(offsetof(TwoSampleZRecord, list1) == 80 && offsetof(TwoSampleZRecord, z) == 96 &&
              offsetof(TwoSampleZRecord, n2_out) == 180 && sizeof(TwoSampleZRecord) == 192);
static_assert(offsetof(OnePropZRecord, z) == 44 && offsetof(OnePropZRecord, phat) == 68 &&
              sizeof(OnePropZRecord) == 80);
static_assert(offsetof(TwoPropZRecord, z) == 56 && offsetof(TwoPropZRecord, phat) == 104 &&
              sizeof(TwoPropZRecord) == 116);
static_assert(offsetof(OneSampleTRecord, list) == 56 && offsetof(OneSampleTRecord, t) == 64 &&
              offsetof(OneSampleTRecord, n_out) == 112 && sizeof(OneSampleTRecord) == 124);
static_assert(offsetof(TwoSampleTRecord, pooled) == 96 && offsetof(TwoSampleTRecord, t) == 100 &&
              offsetof(TwoSampleTRecord, df) == 124 && offsetof(TwoSampleTRecord, n2_out) == 196 &&
              offsetof(TwoSampleTRecord, sp) == 208 && sizeof(TwoSampleTRecord) == 220);

// The 2-Sample F test: the lists and frequencies first, then the typed
// statistics, then the results.
struct TwoSampleFRecord {
  DistWord setup19, cond, list1, list2, freq1, freq2;
  BcdReal sx1, sx2, n1, n2;  // n1, n2: in (Variable), out (List)
  BcdReal f, p, sx1_out, sx2_out, xbar1_out, xbar2_out, n1_out, n2_out;
};

static_assert(offsetof(TwoSampleFRecord, sx1) == 24 && offsetof(TwoSampleFRecord, f) == 72 &&
              offsetof(TwoSampleFRecord, n2_out) == 156 && sizeof(TwoSampleFRecord) == 168);

// The LinearReg t test: the lists by number, or as list values at 20, 32
// and 44 (the value form; any non-list frequency value means every
// frequency is 1), which the results overwrite.
struct LinRegTRecord {
  DistWord setup19, cond, xlist, ylist, freq;
  BcdReal t;   // in: the x list value (value form); out: t
  BcdReal p;   // in: the y list value (value form); out: p
  BcdReal df;  // in: the frequency value (value form); out: df
  BcdReal a, b, s, r, r2;
};

static_assert(offsetof(LinRegTRecord, t) == 20 && offsetof(LinRegTRecord, df) == 44 &&
              offsetof(LinRegTRecord, r2) == 104 && sizeof(LinRegTRecord) == 116);
