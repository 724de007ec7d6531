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
// x1 - x2 from their 23-digit forms (a list's mean keeps there the digits
// its stored x̄ has lost), rounded once: exact for typed values of one
// order, where the evaluator's subtraction cuts the last digits. 3 past
// 9.99E99; an error operand (x1, x2: the means as stored) is the result.
BcdReal test_mean_difference(const BcdReal& x1, const BcdExt& f1, const BcdReal& x2, const BcdExt& f2);
// (x1 - x2) ÷ d, the difference taken first: dividing first loses the
// digits in which close means differ. Where the difference passes 9.99E99
// and d is 1 or more, x1 ÷ d - x2 ÷ d. f1, f2: the 23-digit forms of x1,
// x2; an error operand is the result.
BcdReal test_standardise(const BcdReal& x1, const BcdExt& f1, const BcdReal& x2, const BcdExt& f2, const BcdReal& d);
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
// working values, the means in 23 digits too when fine1 and fine2 are given.
template <class Rec>
uint16_t test_two_list_stats(Rec* r, BcdReal* xbar1, BcdReal* xbar2, BcdReal* sx1, BcdReal* sx2,
                             BcdExt* fine1 = nullptr, BcdExt* fine2 = nullptr) {
  if (uint16_t code = test_list_stats(xbar1, sx1, &r->n1, r->list1.i32(), r->freq1.i32(), fine1)) return code;
  if (uint16_t code = test_list_stats(xbar2, sx2, &r->n2, r->list2.i32(), r->freq2.i32(), fine2)) return code;
  test_real::store(&r->sx1_out, *sx1);
  test_real::store(&r->xbar1_out, *xbar1);
  test_real::store(&r->sx2_out, *sx2);
  test_real::store(&r->xbar2_out, *xbar2);
  r->n1_out = r->n1;
  r->n2_out = r->n2;
  return 0;
}
