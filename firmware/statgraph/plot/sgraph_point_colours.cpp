/*
 * Sees that a point graph's colours exist, then answers them point by point. The descriptor's link
 * flag picks the source in both functions, and sgraph_point_colours_ready belongs before the
 * drawing loop because the lookup creates nothing.
 */
#include "firmware/statgraph/plot/sgraph_point_colours.h"

#include <initializer_list>

#include "firmware/storage/lists/lists.h"

namespace {
struct Fill {
  bool automatic;
  uint8_t colour;
};
uint8_t fill_entry(uint32_t i, const void* context) {
  const Fill* f = static_cast<const Fill*>(context);
  // Points count from 1 but the cycle from 0, so point 1 gets the first colour.
  return f->automatic ? sgraph_point_cycle_colour(i - 1) : f->colour;
}
}  // namespace

int sgraph_point_colours_ready(const SgraphPointColours& pc, const uint8_t* extended, uint32_t n) {
  if (!pc.link) {
    const Fill f{sgraph_auto_colours(extended), pc.graph_colour};
    return sgraph_ensure_dclist(pc.dclist, n, fill_entry, &f);
  }
  for (uint8_t list : {pc.xc, pc.yc})
    if (int c = sgraph_ensure_companion(pc.file, list)) return sgraph_report_colour_failure(c);
  return 0;
}

uint8_t sgraph_point_colour(const SgraphPointColours& pc, uint32_t i, bool* mixed) {
  *mixed = false;
  uint8_t c = 0;
  // With link off an unreadable entry falls back to the graph colour and is not reported as mixed.
  if (!pc.link) return var_dclist_get(pc.dclist, i, &c) ? pc.graph_colour : c;
  uint8_t cx = 0, cy = 0;
  const bool x_ok = var_list_companion_get(pc.file, pc.xc, i, &cx) == 0;
  const bool y_ok = var_list_companion_get(pc.file, pc.yc, i, &cy) == 0;
  switch (pc.link_mode) {
    case kLinkOnlyX:
      if (x_ok) return cx;
      break;
    case kLinkOnlyY:
      if (y_ok) return cy;
      break;
    default:
      if (x_ok && y_ok && cx == cy) return cx;
      break;
  }
  *mixed = true;
  return 0;
}
