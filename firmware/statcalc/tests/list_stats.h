#pragma once
// The data statistics of a list-based test or interval: a statistics list
// (with an optional frequency list) copied into work blocks and summed by the
// one-variable statistics of the calculation functions, which sit above this
// module and are reached through a hook filled at start-up.
#include <cstdint>

#include "firmware/number/kernel/bcd_records.h"
#include "firmware/number/stored/bcd_real.h"
#include "firmware/number/value/calc_value.h"
#include "firmware/statcalc/tests/test_lists.h"

// The one-variable statistics of a list value, with frequencies when freq is
// not null, computed on plain decimals: n, the mean and the sample standard
// deviation (79 in s for a single observation). Returns 1, or 0 when the list
// fails as a whole, the error code then in n.
using TestStddevHook = int (*)(const CalcValue* list, const CalcValue* freq, CalcValue* n, CalcValue* mean,
                               CalcValue* s);
void test_install_stddev(TestStddevHook hook);

// n, x̄ and sx of list `list` (frequencies from list `freq`, 0 none): 0, or
// 77 an empty or missing list or an element past its end, 23 a number that
// names no list, 9 a frequency list of another length or more than 999
// elements, 16/64 a negative or fractional frequency, 25 a complex element,
// 4 no work block, 1 break, 79 a single observation, an element's error
// code. The work blocks are freed on every path. When fine_mean is not null
// it receives the mean in 23 digits, for differences of close means whose
// digits the stored x̄ has lost.
uint16_t test_list_stats(BcdReal* xbar, BcdReal* sx, BcdReal* n, int32_t list, int32_t freq,
                         BcdExt* fine_mean = nullptr);
// The same for a list value, with the frequencies of freq when it is a list
// value (any other value: every frequency 1), each checked first (its error
// code, 16 negative, 64 not whole). The lists are read where they are.
uint16_t test_list_stats_values(BcdReal* xbar, BcdReal* sx, BcdReal* n, const BcdReal& list, const BcdReal& freq);
// Either form: list by number (freq by number, 0 none) or as values.
uint16_t test_list_stats_of(BcdReal* xbar, BcdReal* sx, BcdReal* n, const TestList& list, const TestList& freq);
