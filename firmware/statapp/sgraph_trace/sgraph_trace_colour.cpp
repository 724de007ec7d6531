// The colour of the traced element: its per-element colour item with Color
// Link off, the colour of its data with Color Link on.
#include "firmware/statapp/sgraph_screen/sgraph_screen.h"
#include "firmware/statapp/sgraph_trace/sgraph_trace.h"
#include "firmware/statgraph/cond/sgraph_cond.h"
#include "firmware/statgraph/plot/sgraph_plot_common.h"
#include "firmware/statgraph/trace/sgraph_trace_colour_items.h"
#include "firmware/statgraph/trace/sgraph_trace_link.h"
#include "firmware/storage/lists/lists.h"

// Starts from the graph's own colour and replaces it only when a lookup for the traced element
// returns 0. With Color Link on, for a type that links colours, the data's colour is asked for and
// the item lists are not tried, even if that lookup fails. Otherwise the type's area item is read.
int sgraph_trace_element_colour(const SgraphTraceState& state, const uint8_t* conds, const uint8_t* extended) {
  const int slot = state.slot;
  const uint8_t* cond = sgraph_cond_of(conds, slot);
  const uint8_t* ex = sgraph_condex_of(extended, slot);
  const uint16_t type = sgraph_rec_word(cond, kCondType);
  // The cursor keys move pie_row on a Pie chart and leave index alone, so the row names the
  // element there.
  const uint32_t n = type == kSgPie ? state.pie_row : state.index;
  uint8_t colour = sgraph_graph_colour(ex);
  if (sgraph_link_on(ex) && sgraph_type_links_colour(type)) {
    SgraphLinkColour c{};
    if (sgraph_trace_link_colour(slot, cond, ex, state.series, n, &c) == 0) colour = c.colour;
    return colour;
  }
  const SgraphTraceColourItems items = sgraph_trace_colour_items(type, slot, state.series);
  if (items.area == kNoColourItem) return colour;
  uint8_t c = 0;
  if (var_dclist_get(static_cast<uint8_t>(items.area), n, &c) == 0) colour = c;
  return colour;
}
