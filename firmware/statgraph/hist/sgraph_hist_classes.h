#pragma once
// What the histogram and broken-line plotters read before drawing: Start
// and Width from "G_CND", the classes' left edges and frequencies, and
// the data in order for the colour-linked looks.
#include <cstdint>
#include <vector>

#include "firmware/number/stored/bcd_real.h"
#include "firmware/statgraph/hist/sgraph_class_data.h"

struct SgraphClasses {
  BcdReal start{}, width{};
  std::vector<BcdReal> edges, frequencies;  // class k at k - 1
  // The right edge of class k (from 1): the next left edge, or for the
  // last class its left edge plus the width.
  BcdReal right_of(uint32_t k) const;
  bool empty(uint32_t k) const;  // frequency 0
};
// 0; 4 "G_CND" unreadable; 77 no classes; -1 when the two lists differ in
// count (nothing is drawn); or a read code.
int sgraph_classes_load(int slot, SgraphClasses* classes);
