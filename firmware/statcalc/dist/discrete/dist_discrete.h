#pragma once
// What the binomial, Poisson, geometric and hypergeometric cores share: the
// result tidy, the interval method by which a cumulative probability with a
// Lower bound above 0 is formed, the integer bisection of the inverses, and
// the lowering of an Area by one unit of its last digit. On working values;
// firmware thread only.
#include <cstdint>

#include "firmware/number/kernel/bcd_records.h"
#include "firmware/statcalc/dist/dist_params.h"

// A probability tidied by the trailing-digit rounding and checked: a result
// that is not a number from 0 to 1 gives 3 (with finite_code, a non-finite
// one gives dist_w_check_finite's own code, 15 for an infinity); one below
// 1E-99 becomes 0.
uint16_t dist_discrete_tidy(BcdWork* result, bool finite_code = false);

// 0 when c is zero; otherwise 1 when d is zero, else 0.
int dist_cd_diff_vanished(BcdWork d, BcdWork c);
// 1 when c equals 1 and d is zero, else 0.
int dist_cd_diff_saturated(BcdWork d, BcdWork c);

// Replaces *area by the area lowered by one unit of its last nonzero digit
// (1 becomes 0.9; 0.25 becomes 0.24; 1E-3 becomes 0) and sets *step to the
// difference. 1 when lowered; 0, with *step the area, when the area is 0.
int dist_area_step_down(BcdWork* area, BcdWork* step);

// The family's cumulative probability P(X <= x) with Lower 0, for the
// parameters that ctx describes; 0 or an error code.
using DistDiscreteCd = uint16_t (*)(const BcdWork* x, const void* ctx, BcdWork* p);
// The bisection of the inverses over whole x in [lo, hi] from mid: the
// smallest x with P(X <= x) >= area, in about log2(hi - lo) steps with a poll
// each (1 for the break key).
uint16_t dist_discrete_bisect(const BcdWork* area, BcdWork lo, BcdWork hi, BcdWork mid, DistDiscreteCd cd,
                              const void* ctx, BcdWork* out);

// The inverses' search for an Area above 1/2: the smallest whole x in
// [lo, hi] with P(X > x) <= 1 - Area, the upper tail (untrimmed) against the
// exact complement, where the cumulative probability near 1 has lost the
// digits that tell the answers apart. lo when it already qualifies; 3 when
// hi does not; a poll each step (1 for the break key).
uint16_t dist_discrete_upper_search(const BcdWork* area, BcdWork lo, BcdWork hi, BcdWork mid, DistDiscreteCd upper,
                                    const void* ctx, BcdWork* out);

// The interval method for Lower > 0 on a binomial or Poisson/geometric
// working copy: the difference of the cumulative probabilities up to Upper
// (x) and up to Lower - 1 or, where Lower - 1 lies above the median, of the
// upper tails P(X > Lower - 1) and P(X > Upper) that above gives directly
// (so that a small interval far up keeps its digits); where that difference
// vanished in the last digit, the direct sum of the probabilities from Lower
// to Upper when they are fewer than limit. Writes result; 0 or an error code.
uint16_t dist_interval_method(BinomWork* w, uint16_t (*cd)(uint16_t, BinomWork*), uint16_t (*pd)(uint16_t, BinomWork*),
                              int32_t limit, uint16_t (*above)(const BinomWork&, BcdWork*));
uint16_t dist_interval_method(PoissonWork* w, uint16_t (*cd)(uint16_t, PoissonWork*),
                              uint16_t (*pd)(uint16_t, PoissonWork*), int32_t limit,
                              uint16_t (*above)(const PoissonWork&, BcdWork*));

// The searches of the inverse cores: *out = the smallest x with
// P(X <= x) >= area; 0 or an error code.
// Binomial: Area 1 gives n (0 when p is 0, all the mass being at 0); Area 0
// gives 0, or 3 when p is 1.
uint16_t dist_binomial_inv_search(BcdWork area, BcdWork n, BcdWork p, BcdWork* out);
// Poisson: Area 1 gives 9.99E99; 3 for an Area above P(X <= 1E10).
uint16_t dist_poisson_inv_search(BcdWork area, BcdWork mu, BcdWork* out);
// Geometric: Area 1 gives 1 when p is 1, else 9.99E99; 3 for an Area above
// P(X <= 1E10).
uint16_t dist_geo_inv_search(BcdWork area, BcdWork p, BcdWork* out);

// The Poisson and geometric x and Upper: 0 when whole, or fractional while
// SETUP byte 74 bit 7 allows it; else 64 (an error value's own code).
uint16_t dist_check_discrete_x(const BcdWork* x);
