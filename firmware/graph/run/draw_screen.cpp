// Preparing the graph area: empty layers, the background picture, then
// grid, axes and labels.
#include <cstring>

#include "firmware/graph/axes/graph_axes.h"
#include "firmware/graph/layer/graph_layer.h"
#include "firmware/graph/picture/graph_picture.h"
#include "firmware/graph/run/graph_run.h"
#include "firmware/graph/setup/graph_setup.h"
#include "firmware/graph/state/gscr_state.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/setup_record.h"
#include "registry/error_codes.h"

namespace {

bool data_logger() { return kern_is_current_app("@D-LOG4") || kern_is_current_app("@D-LOG5"); }

// SETUP "Grid": On gives points, Line gives lines, anything else none.
int grid_mode() {
  switch (g_setup_record[SETUP_GRID]) {
    case 0:
      return GGRID_POINTS;
    case 3:
      return GGRID_LINES;
    default:
      return GGRID_NONE;
  }
}

void empty_half(uint8_t* layer, bool right) {
  if (!layer) return;
  for (int r = 0; r < kLayerRows; ++r) std::memset(layer + r * kLayerRowBytes + (right ? 96 : 0), 0xFF, 96);
}
}  // namespace

int graph_draw_screen(GraphScreen* screen) {
  // The data loggers draw neither axes nor background (their graph
  // conditions are not kept here).
  const bool logger = data_logger();
  const bool axes_on = !logger;
  if (((screen->arrangement >> 2) & 3) == 1 && (screen->flags & 0xC0) == 0x80) gscr_boxzoom_delete();
  uint8_t* layer = graph_layers_take(screen);
  if (!layer) return ERR_MEMORY;
  uint8_t* shade = graph_shade_layer(layer);
  if (screen->flags & GSCR_HALF_WIDTH) {
    const bool right = screen->flags & GSCR_RIGHT_HALF;
    empty_half(layer, right);
    empty_half(shade, right);
    g_graph_background.flags &= ~static_cast<uint32_t>(GPICT_SHOWN);
  } else {
    std::memset(layer, 0xFF, kGraphLayerSize);
    if (!logger) std::memset(shade, 0xFF, kGraphLayerSize);
    if (const int r = graph_background_load(logger)) return r;
  }
  if (!axes_on) return 0;
  return graph_draw_axes(screen, grid_mode(), graph_label_mode(), screen->flags);
}
