#pragma once
// A histogram's data in ascending order, and the walk over the values of
// one class (L <= x < R) with their frequencies and cell colours, shared
// by the class building and the colour-linked plotters.
#include <cstdint>
#include <vector>

#include "firmware/number/stored/bcd_real.h"
#include "firmware/statgraph/plot/sgraph_plot_common.h"

struct SgraphClassData {
  SgraphLists lists{};
  std::vector<BcdReal> values;
  std::vector<uint32_t> order;  // positions (from 0) in ascending order
};
// Reads XList (its count n) and orders it: 0, 77 a missing or empty list,
// 4 or 25 an element that cannot be read, 1 on break.
int sgraph_class_data_load(const SgraphLists& lists, SgraphClassData* data);

// What the walk over one class found.
struct SgraphClassWalk {
  uint32_t values = 0;            // how many lie in the class
  BcdReal sum{};                  // their frequencies (rounded at each step)
  SgraphCommonColour data, freq;  // their cells' common colours
  bool cells_agree = true;        // each frequency cell matches its data cell
};
// The values with left <= x < right. With `colours` the companions of the
// data and frequency lists are read too. 0, 1 on break, or a read code.
int sgraph_class_walk(const SgraphClassData& data, const BcdReal& left, const BcdReal& right, bool colours,
                      SgraphClassWalk* walk);

// Edge k of the classes: start + k x width, rounded; edge 0 is the start
// as it stands. Class k lies between edges k - 1 and k.
BcdReal sgraph_class_edge(const BcdReal& start, const BcdReal& width, uint32_t k);
