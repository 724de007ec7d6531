#pragma once
// The per-element colour items (DCLIST numbers) the trace shows and writes
// for the traced element of each graph type while Color Link is off.
#include <cstdint>

constexpr int kNoColourItem = -1;

struct SgraphTraceColourItems {
  int area;    // the item shown and written; kNoColourItem: nothing to format
  int also;    // a second item that takes the same choice (xyLine)
  int paint;   // paint style (Hist, Pie, Bar)
  int border;  // border colour (Hist, Bar)
  int clear;   // the border's Clear flag (Hist, Bar)
};

// For slot s (1-3) and, for a Bar graph, data series k (1-3).
SgraphTraceColourItems sgraph_trace_colour_items(uint16_t type, int slot, int series);
