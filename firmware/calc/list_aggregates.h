// Mean( and Median( of one list (Sum, Prod, Cuml and Percent are declared
// with the typed operations that call them). The list stays the caller's;
// the result is a real or an error value.
#pragma once
#include <cstdint>

#include "firmware/number/stored/bcd_real.h"
#include "firmware/number/value/calc_value.h"

// The element count of a list as a real into n: 0, the list's own code for
// an error list, 25 a complex list, 9 no elements or more than 999.
uint16_t calc_list_count(const CalcValue* list, BcdReal* n);

CalcValue* list_mean(const CalcValue* list, CalcValue* r);
CalcValue* list_median(const CalcValue* list, CalcValue* r);
// Mean( with frequencies: 9 unequal counts, 16 a negative frequency (zero and
// non-integer ones count), the division's error for a zero total.
CalcValue* list_mean_freq(const CalcValue* data, const CalcValue* freq, CalcValue* r);
// Median( with frequencies: 9 unequal counts, 25 a complex list, 79 every
// frequency zero, 16 a negative one, 3 a decimal one with an exponent outside
// -9..9, 1 the break key (see stat_freq.h); zero frequencies drop their pairs.
CalcValue* list_median_freq(const CalcValue* data, const CalcValue* freq, CalcValue* r);

// The one-variable statistics of a list (no frequencies).
struct OneVarStats {
  CalcValue n, mean, sum, sum_sq, sigma, sigma_sq, s, s_sq;
};
// 1 with every output filled (some may hold error values: s and s^2 get 79
// for n <= 1); 0 when the list itself fails (25 complex, 9 count, 1 break),
// the error then in every output.
int list_stddev(const CalcValue* list, OneVarStats* out);
// With frequencies: n is their sum; 9 unequal counts, 16 a negative
// frequency, 79 a zero total (n then 0).
int list_stddev_freq(const CalcValue* list, const CalcValue* freq, OneVarStats* out);
// The same two with exact results off for the call.
int list_stddev_real(const CalcValue* list, OneVarStats* out);
int list_stddev_freq_real(const CalcValue* list, const CalcValue* freq, OneVarStats* out);
// Writes error code into n, mean, sum, sum of squares, sigma and s, and into
// sigma^2 and s^2 with them.
void list_stats_set_error(uint16_t code, OneVarStats* out);
