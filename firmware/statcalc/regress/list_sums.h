#pragma once
// Whole-list sums and checks of the statistics: sum of x*y (with and without
// frequencies), the element count as a value, the plain sum and mean, and the
// direction check of Seq(. Each writes a value or an error value into out and
// returns 1 for a value, 0 for an error.
#include <cstdint>

#include "firmware/number/stored/bcd_real.h"
#include "firmware/number/value/calc_value.h"

// Sum of x_i*y_i (times f_i), tidied by the trailing-digit rounding. 9 when
// the lengths differ; with frequencies 79 when they add up to 0 and 16 for a
// negative one; an error element's value as met; 1 a break.
int stat_sum_xy(const ListRef* x, const ListRef* y, CalcValue* out);
int stat_sum_xy_freq(const ListRef* x, const ListRef* y, const ListRef* freq, CalcValue* out);

// The element count as a real: the list's own error, 25 complex, 9 none (or
// more than a list holds).
int list_count_value(const ListRef* list, CalcValue* out);
// The elements added in order (no tidy, no break polling); the list's own
// error, 25 complex.
int list_sum_plain(const ListRef* list, CalcValue* out);
// list_sum_plain divided by the count; 9 for an empty list.
int list_mean_plain(const ListRef* list, CalcValue* out);

// Start, end and step of Seq(: 1 when the step goes the way from start to
// end (nonzero when they are equal); 0 with *error 67 for a complex
// argument, 8 for one that cannot be compared, 76 for a step against it.
int list_seq_check(const BcdReal* start, const BcdReal* end, const BcdReal* step, uint16_t* error);
