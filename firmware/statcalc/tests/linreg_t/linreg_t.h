#pragma once
// The LinearReg t test on its record (records/test_records.h): the least-
// squares line y = a + bx through the x and y lists (with frequencies), its
// standard error s, r and r², and t = b √Sxx ÷ s (r √df ÷ √(1 − r²) without
// forming 1 − r²) tested with Student's t at n − 2 degrees of freedom.
// Returns 0 or an error code; the callers clear the exact-form setting.
#include <cstdint>

#include "firmware/number/kernel/bcd_records.h"
#include "firmware/number/stored/bcd_real.h"
#include "firmware/statcalc/tests/records/test_records.h"
#include "firmware/statcalc/tests/test_lists.h"

// form 0: the lists by number; 1: list values at 20, 32 and 44.
uint16_t test_linreg_t(LinRegTRecord* record, int form);

// The line's sums in 23 digits about the means: Sxx = Σ f (x − x̄)²,
// Sxy, Syy, and the residual sum of squares about the least-squares line,
// summed from the residuals (Syy − b·Sxy and 1 − r² cancel near r = 1); 0
// when it is below 1E-40 of Syy, the reach of the 23-digit sums.
struct TestLineSums {
  BcdExt xbar, ybar, sxx, sxy, syy, sse;
};
// freq: none when its number is 0 and it holds no list value. 0; 9 lists of
// different lengths, 16/64 a bad frequency, 79 frequencies adding up to 0,
// 1 a break (polled per element), a reader's or an error element's code.
uint16_t test_line_sums(TestLineSums* sums, const TestList& x, const TestList& y, const TestList& freq);
// The line's intercept ȳ − b·x̄ for the slope b = Sxy ÷ Sxx, before the
// record tidies it; 0 below 1E-20 of b·x̄, what is left of the sums'
// rounding (x 3, 6, 9 and y 2, 4, 6 would leave 1E-22).
BcdReal test_line_intercept(const TestLineSums& sums, const BcdExt& slope);
