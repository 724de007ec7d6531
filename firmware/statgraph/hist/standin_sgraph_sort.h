#pragma once
// STAND-IN for the data sort of the statistical graphs (owner: the list
// sorting module of the graph engine, still to come): an index array that
// puts a list's values in ascending order, and the search in it. Delete
// this pair when the owner lands and switch the callers to it.
#include <cstdint>
#include <vector>

#include "firmware/number/stored/bcd_real.h"

// values: the data; index: positions 0..n-1 ordered so that the values
// ascend (equal values keep their order). 0, or 1 on break.
int sgraph_sort_ascending(const std::vector<BcdReal>& values, std::vector<uint32_t>* index);
// The first position of the index whose value is not below `bound`.
uint32_t sgraph_lower_bound(const std::vector<BcdReal>& values, const std::vector<uint32_t>& index,
                            const BcdReal& bound);
