#pragma once
// Steps that the Z and t tests and the intervals share.
#include <cstdint>

#include "firmware/number/stored/bcd_real.h"
#include "firmware/statcalc/tests/list_stats.h"
#include "firmware/statcalc/tests/test_real.h"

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
// The typed statistics of two samples: sx1 its error code or 16 below 0,
// n1 a positive whole number, sx2 not negative, n2 a positive whole number.
uint16_t test_check_two_samples(const BcdReal& sx1, const BcdReal& n1, const BcdReal& sx2, const BcdReal& n2);

// Both samples' list statistics into a two-sample record (lists, frequencies,
// n1 and n2 in; x̄, sx tidied and n copied out) and into the caller's
// working values.
template <class Rec>
uint16_t test_two_list_stats(Rec* r, BcdReal* xbar1, BcdReal* xbar2, BcdReal* sx1, BcdReal* sx2) {
  if (uint16_t code = test_list_stats(xbar1, sx1, &r->n1, r->list1.i32(), r->freq1.i32())) return code;
  if (uint16_t code = test_list_stats(xbar2, sx2, &r->n2, r->list2.i32(), r->freq2.i32())) return code;
  test_real::store(&r->sx1_out, *sx1);
  test_real::store(&r->xbar1_out, *xbar1);
  test_real::store(&r->sx2_out, *sx2);
  test_real::store(&r->xbar2_out, *xbar2);
  r->n1_out = r->n1;
  r->n2_out = r->n2;
  return 0;
}
