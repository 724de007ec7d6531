#pragma once
// The list statistics of the graph engine and its calculations: quartiles,
// median, the one-variable sums and the sum of products, by whether a
// frequency list is given (0 none). Lists are numbers of the current list
// file. 0 when the worker succeeded; 4 when a list cannot be found; else the
// code of the error value the worker left in its output (0 when it left
// none).
#include <cstdint>

#include "firmware/number/value/calc_value.h"
#include "firmware/statgraph/services/sgraph_services.h"

int sgraph_calc_q1(uint16_t list, uint16_t freq, CalcValue* out);
int sgraph_calc_median(uint16_t list, uint16_t freq, CalcValue* out);
int sgraph_calc_q3(uint16_t list, uint16_t freq, CalcValue* out);
// n, mean, sum, sum of squares, population and sample standard deviation.
int sgraph_calc_one_var(uint16_t list, uint16_t freq, CalcValue out[kOneVarValues]);
// Sum of x*y (of f*x*y with frequencies).
int sgraph_calc_sum_xy(uint16_t x, uint16_t y, uint16_t freq, CalcValue* out);
