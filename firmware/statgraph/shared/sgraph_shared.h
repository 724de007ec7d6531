#pragma once
// Small operations the statistical graph screens share: stepping through
// the drawn regression graphs, the keys that start a value input, the value
// of a slot's regression model, the search in a sorted list and the common
// colour of per-element colour items.
#include <cstdint>
#include <vector>

#include "firmware/number/stored/bcd_real.h"

// The next drawn regression slot (types 9-18, 25, 26) after `current` in
// the direction (1 or more forwards, below 1 backwards), over slots 0-3 in
// a ring with slot 4 between 3 and 0 when it is drawn; `current` when no
// other is found; -1 when the slot found is not drawn.
int sgraph_next_regression_slot(const uint8_t* conds, int current, int direction);

// 1 for the keys that start a value input (digits, letters, the numeric
// tokens and functions), else 0.
int sgraph_key_starts_input(uint32_t key);

// The model of the slot's regression type at x, its coefficients a-e the
// elements 1-5 of STAT(10s): 0 with the value, 4 when a coefficient cannot
// be read, or the error code of a value that failed (out then holds it).
int sgraph_model_value(int slot, const uint8_t* cond, const BcdReal* x, BcdReal* out);

// index: positions 0..n-1 put in the ascending order of values (equal
// values keep their order). 0, or 1 on break.
int sgraph_sort_ascending(const std::vector<BcdReal>& values, std::vector<uint32_t>* index);
// The first position p in first..last whose value values[index[p]] is not
// smaller than `value`; last + 1 when there is none. An element or value
// that is an error value counts as smaller. Halves the range while more
// than five positions remain, then scans.
uint32_t sgraph_lower_bound(const std::vector<BcdReal>& values, const std::vector<uint32_t>& index, uint32_t first,
                            uint32_t last, const BcdReal& value);
// The scan alone.
uint32_t sgraph_lower_bound_scan(const std::vector<BcdReal>& values, const std::vector<uint32_t>& index, uint32_t first,
                                 uint32_t last, const BcdReal& value);

// Entries 1..n of DCLIST `number`: 1 when all are equal, 0 when they differ
// or one cannot be read; *colour is entry 1 once all were read.
int sgraph_dclist_common_colour(uint8_t number, uint32_t n, uint8_t* colour);
// The 4-bit entries 1..n (at most 999) of a colour item of "main": the
// DCLIST `number` for code 252, else the "C" companion of list (code,
// number). *colour the common value; when two differ *colour 0 and *differ
// 1. A missing item or one shorter than n ends the reading.
void sgraph_list_common_nibble(uint8_t code, uint8_t number, uint32_t n, uint8_t* colour, int* differ);
// The companion colours of the rows two ranges share (sheet rows; range a
// is the source list's, b the destination's), copied in row order (lists
// of the given list file). `must_read` (0 none) must be a readable list. 0, or
// the code of a failed write (4 when a read fails).
int sgraph_copy_overlap_colours(uint32_t first_a, uint32_t last_a, uint32_t first_b, uint32_t last_b, uint8_t code,
                                uint8_t source, uint8_t destination, uint8_t must_read);
