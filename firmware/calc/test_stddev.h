#pragma once
// The one-variable statistics as the list-based tests and intervals ask for
// them (the hook of firmware/statcalc/tests/list_stats.h).
#include "firmware/number/value/calc_value.h"

// list_stddev_real, or list_stddev_freq_real when freq is not null: n, the
// mean and the sample standard deviation. 1, or 0 with the error in n.
int calc_test_stddev(const CalcValue* list, const CalcValue* freq, CalcValue* n, CalcValue* mean, CalcValue* s);
