#pragma once
// The X data of a histogram or broken-line graph by class: the X list's
// elements in ascending order of their values (a sorted copy of their
// element numbers) and the elements of class i, lo <= x < hi between the
// edges the classes are counted by (Start + (i - 1) * Width and
// Start + i * Width, rounded), in plain decimal order.
#include <cstdint>
#include <vector>

#include "firmware/number/stored/bcd_real.h"

struct SgraphClassIndex {
  std::vector<BcdReal> values;     // the readable real elements
  std::vector<uint32_t> elements;  // their element numbers
  std::vector<uint32_t> order;     // positions in values, ascending
  BcdReal start{}, width{};
};
// Reads the X list (list file 0) and Start and Width: 0, 1 on break, 4
// when Start and Width cannot be read.
int sgraph_class_index_load(uint8_t xlist, SgraphClassIndex* index);
// The element numbers of class i (from 1), in ascending order of value.
void sgraph_class_members(const SgraphClassIndex& index, uint32_t i, std::vector<uint32_t>* members);
