// The Pie chart's value list during the trace: the list side of the graph
// layers emptied, the rows and swatches drawn again with the selected row
// (or none), and the whole chart shown.
#include "firmware/graph/layer/graph_layer.h"
#include "firmware/graph/run/graph_run.h"
#include "firmware/statapp/sgraph_trace/sgraph_trace.h"
#include "firmware/statgraph/pie/sgraph_pie.h"

namespace {
// The value list and its swatches lie left of the circle (x 213 on).
constexpr int32_t kListSideColumns = 212;

void empty_list_side(uint8_t* layer) {
  if (!layer) return;
  for (int32_t row = 0; row < kLayerRows; ++row)
    for (int32_t column = 0; column < kListSideColumns; ++column) graph_layer_set(layer, column, row, kLayerEmpty);
}
}  // namespace

void sgraph_trace_pie_list(GraphScreen* screen, const uint8_t* extended, int slot, uint32_t first, uint32_t selected) {
  uint8_t* layer = graph_screen_layer(screen);
  empty_list_side(layer);
  empty_list_side(graph_shade_layer(layer));
  sgraph_pie_value_list(extended, slot, first, selected, screen);
  sgraph_pie_swatches(first, slot, extended, screen);
  graph_refresh_screen(screen);
}
