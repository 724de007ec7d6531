// The normal distribution's cores: the density at x, the probability between
// two bounds (computed on the standardised bounds with erf and erfc) and the
// bounds that cut off an area, on the working copy of a NormParams block;
// the error function and its inverse. All on the working form.
#pragma once
#include <cstdint>

#include "firmware/number/kernel/bcd_records.h"
#include "firmware/statcalc/dist/dist_params.h"

// p = probability between lower and upper; z_low and z_up the standardised
// bounds. Mode 1 runs the list loop over the data lists. Returns 0 or an
// error code.
uint16_t dist_normal_cd_core(uint16_t mode, NormWork* work);
// density = the normal density at x for mu and sigma (0 far out). Returns 0
// or an error code.
uint16_t dist_normal_pd_core(uint16_t mode, NormWork* work);
// x1_inv (and with the Central tail x2_inv) = the bound or bounds that cut
// off area under the tail of `tail`. With direct 1, *value is inverted in
// place of the area that area and tail give; RanNorm# passes no value and
// direct 0. Returns 0 or an error code.
uint16_t dist_inv_normal_core(uint16_t mode, NormWork* work, const BcdWork* value, int direct);
// kind 0: out = erf(x); kind 1: out = erfc(x). Returns 0 or out's error code.
uint16_t dist_erf(const BcdWork* x, int kind, BcdWork* out);
// out = x with erf(x) = target; area is the area the target was formed from
// and rule how (0 Central: target = area; else Left and Right: target =
// 2 area - 1). Returns 0 or out's error code.
uint16_t dist_inv_erf(const BcdWork* target, BcdWork* out, const BcdWork* area, int rule);
// The critical value of the confidence intervals: the block's inverse normal
// run with *q as the caller's value (direct), the block loaded and written
// back, q stored back through dist_store_result. Returns the core's code.
uint16_t dist_normal_critical(NormParams* block, BcdReal* q);
// The standard normal distribution (mean 0, deviation 1) for P( Q( R( and
// their tuples: *p = the probability between lower and upper, *density = the
// density at x. Return 0 or the core's error code.
uint16_t dist_std_normal_cd(const BcdReal* lower, const BcdReal* upper, BcdReal* p);
uint16_t dist_std_normal_pd(const BcdWork* x, BcdWork* density);
