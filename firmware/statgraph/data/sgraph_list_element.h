#pragma once
// One element of a list as the statistical graphs read it, and the two
// comparisons of reals the graph engine (and Equation and Finance) share.
#include <cstdint>

#include "firmware/number/stored/bcd_real.h"

// Element `index` (from 1) of the list (list-file code, number) into out
// (12 bytes): 0 with its real part or, for an element that is an error
// value, that value; 25 for a complex element; 4 when it cannot be read.
int sgraph_list_element(uint8_t code, uint8_t number, uint32_t index, uint8_t* out);

// 0 when p equals q, -1 when p is greater, else 1 (also when either is an
// error value, which makes every relation false); values agreeing in their
// first 13 places are equal, as the relations of Equation and Finance take
// them.
int sgraph_compare_reals(const BcdReal* p, const BcdReal* q);
// 1 when min(a, b) <= x <= max(a, b) in plain decimal order, else 0.
int sgraph_value_between(const BcdReal* a, const BcdReal* b, const BcdReal* x);
