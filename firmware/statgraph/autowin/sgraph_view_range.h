#pragma once
// The X and Y range collected from the graphs for the automatic view
// window: the first graph sets it, every later one widens it.
#include "firmware/number/stored/bcd_real.h"

struct SgraphViewRange {
  BcdReal xmin{}, xmax{}, ymin{}, ymax{};
  bool started = false, y_started = false;
  void merge_x(const BcdReal& low, const BcdReal& high);
  void merge_y(const BcdReal& low, const BcdReal& high);
};

// The margins, the order of the ends and the checks, then "VWIN" written
// in its order and read back into view_window: 0, 28 a window without
// width or height, 4 a value out of range or a failed write, or the
// window check's code. y_margin false: Y left without margin.
int sgraph_store_view_window(SgraphViewRange range, bool y_margin, uint8_t* view_window);
