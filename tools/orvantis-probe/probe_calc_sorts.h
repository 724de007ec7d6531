// The `calc` ops on lists (each ARG a list `{e;e;...}`):
//   list_sort L, list_sort_desc L   the index array (element numbers from 1)
//   list_sort_reals K, list_sort_pairs K S, list_sort_pairs_desc K S,
//   list_sort_triples K S T         the arrays after sorting, one list each
//   list_stddev L [F]               n, mean, sum, sum of squares, sigma,
//                                   sigma^2, s, s^2
// A sort that fails prints `E code`.
#pragma once
#include <string>
#include <vector>

#include "firmware/number/value/calc_value.h"

// false when name is no such op; *ok false for a wrong number of lists;
// else the values to print in *out (the caller frees their work blocks).
// The lists stay the caller's.
bool probe_calc_sort(const std::string& name, const std::vector<CalcValue>& lists, std::vector<CalcValue>* out,
                     bool* ok);
