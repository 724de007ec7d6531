#pragma once
// The LinearReg t test on its record (records/test_records.h): the least-
// squares line y = a + bx through the x and y lists (with frequencies), its
// standard error s, r and r², and t = r √df ÷ √(1 − r²) tested with Student's
// t at n − 2 degrees of freedom. Returns 0 or an error code; the callers
// clear the exact-form setting.
#include <cstdint>

#include "firmware/number/stored/bcd_real.h"
#include "firmware/statcalc/tests/records/test_records.h"
#include "firmware/statcalc/tests/test_lists.h"

// form 0: the lists by number; 1: list values at 20, 32 and 44.
uint16_t test_linreg_t(LinRegTRecord* record, int form);

// Σ f (x − x̄)(y − ȳ) over two lists (freq: none when its number is 0 and it
// holds no list value): 0, 9 for lists of different lengths, 16/64 a bad
// frequency, 1 a break (polled per element), a reader's or an error value's
// code.
uint16_t test_sum_xy(BcdReal* sum, const TestList& x, const TestList& y, const TestList& freq, const BcdReal& xbar,
                     const BcdReal& ybar);
