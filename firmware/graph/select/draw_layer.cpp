// A layer over the graph area, and the plain redraw of every graph.
#include "firmware/graph/run/graph_run.h"
#include "firmware/graph/select/graph_select.h"

uint8_t g_gscr_redraw_request = 0;

void gscr_draw_layer(const uint8_t* layer, uint32_t flags) {
  if (layer) graph_layer_to_screen(layer, flags & GSCR_HALF_WIDTH);
}

int gscr_redraw_graphs_plain(GraphScreen* s) {
  const uint8_t arrangement = s->arrangement;
  const uint32_t flags = s->flags;
  s->arrangement = static_cast<uint8_t>(arrangement & ~0x30);
  s->flags |= GSCR_PLAIN_REDRAW;
  const int r = graph_draw_run(s);
  s->arrangement = arrangement;
  s->flags = flags;
  return r;
}
