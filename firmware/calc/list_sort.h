// The calculation functions' sorts: the index sort of list values behind
// SortA( and SortD( and the heapsorts of plain arrays of reals. Every one
// polls after each comparison or sift (keys dropped, busy indicator, break).
#pragma once
#include <cstdint>

#include "firmware/number/stored/bcd_real.h"
#include "firmware/number/value/calc_value.h"

// index: count + 1 u16 entries, entry 0 unused; filled with the element
// numbers in ascending (desc: descending) key order, the list untouched.
// Complex lists sort by absolute value. 0 sorted; 1 break, 3 an element
// cannot be compared, 4 no work block, 9 a count outside 1..999: the code
// is also written into the key record.
int list_sort(uint16_t* index, uint32_t count, int complex_flag, ListRef* key);
int list_sort_desc(uint16_t* index, uint32_t count, int complex_flag, ListRef* key);
// Element i of the list becomes old element index[i] (imaginary parts
// alike). 0, or 4 (also in the list record) with the list unchanged.
int list_apply_order(ListRef* list, uint32_t count, const uint16_t* index);
// Sorts lists in step: values[0] is the key (order 0 ascending, else
// descending); every value and the colour companions of the lists
// `numbers` take its order. 0, or a list code.
int var_list_sort(ListRef* values, uint32_t count, int order, const uint8_t* numbers);

// Heapsorts in place by keys, the satellites moved with their keys. 0 sorted;
// 1 break (the arrays then partly sorted).
int list_sort_reals(uint32_t count, BcdReal* keys);
int list_sort_pairs(uint32_t count, BcdReal* keys, BcdReal* sat);
int list_sort_pairs_desc(uint32_t count, BcdReal* keys, BcdReal* sat);
int list_sort_triples(uint32_t count, BcdReal* keys, BcdReal* sat1, BcdReal* sat2);
