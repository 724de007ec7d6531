#pragma once
// The colours of a point graph's points: the graph's colour list with
// Color Link off, the companions of its two lists by link mode with it on.
#include <cstdint>

#include "firmware/statgraph/plot/sgraph_plot_common.h"

struct SgraphPointColours {
  bool link;
  uint8_t link_mode, graph_colour;
  uint8_t dclist;  // with link off
  uint8_t xc, yc;  // list numbers (file `file`) whose companions colour the points
  uint8_t file;
};
// Makes sure the colour list (filled by Auto or the Grph Color for n
// points) or the two companions exist: 0 or the error box's code.
int sgraph_point_colours_ready(const SgraphPointColours& pc, const uint8_t* extended, uint32_t n);
// The colour of point i; `mixed` when the link's colours differ or cannot
// be read (colour 0 then).
uint8_t sgraph_point_colour(const SgraphPointColours& pc, uint32_t i, bool* mixed);
