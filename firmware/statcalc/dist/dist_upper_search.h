// The search shared by the inverse t, chi-square and F distributions: the x
// whose upper-tail probability is a given area, by bracketing and bisection
// over a probability routine of the family. Firmware thread only.
#pragma once
#include <cstdint>

#include "firmware/number/kernel/bcd_records.h"

// *upper = P(X > x) and *lower = P(X <= x) of the family that ctx
// describes, each formed directly; 0 or an error code.
using DistUpperProb = uint16_t (*)(const BcdWork* x, const void* ctx, BcdWork* upper, BcdWork* lower);

// Bisection rounds before the search gives up: enough to settle any answer
// down to 1E-99 from the first bracket [0, 10].
constexpr int kDistSearchRounds = 800;

// Brackets from x = 10 upwards by factors of 10 (halving once where the
// probability is 0), then bisects with a poll per round until the midpoint
// equals the bound it replaces: down by decades while the lower bound is
// still 0, then by halves. An area up to 1/2 is met by P(X > x), a larger
// one by P(X <= x) against 1 - area, so that the small side keeps its
// digits. Returns 0 with *out the answer; the
// probability's error code; 3 with error 3 in *out when no bracket is found
// below 1E100; 3 after kDistSearchRounds rounds and 1 for the break key,
// both leaving *out as it was.
uint16_t dist_inv_upper_bisect(const BcdWork* area, DistUpperProb prob, const void* ctx, BcdWork* out);

// The areas that settle an upper-tail inverse without a search: 0 gives
// 9.99E99 and 1 gives 0 in *out (result 0); an area inside (0, 1) gives 1;
// one outside 0..1 stores 16 in *status and gives -1.
int dist_inv_upper_special(const BcdWork* area, uint16_t* status, BcdWork* out);
