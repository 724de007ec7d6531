// The refresh: the layers composed onto the work area by the screen
// arrangement, then the kept coordinate points.
#include <cstring>

#include "firmware/graph/gsolv/kept_points.h"
#include "firmware/graph/layer/graph_layer.h"
#include "firmware/graph/picture/graph_picture.h"
#include "firmware/graph/run/graph_run.h"
#include "firmware/graph/state/gscr_state.h"

namespace {
// The box-zoom item: the corners as four 32-bit words c1, c2, r1, r2.
void box_frame(int colour) {
  uint8_t box[16];
  if (gscr_boxzoom_read(box) != 0) return;
  int32_t v[4];
  std::memcpy(v, box, sizeof v);
  graph_draw_box_frame(v[0], v[1], v[2], v[3], colour);
}

// 1 when the table arrangements were left to the caller.
bool compose(GraphScreen* s, int box_colour, bool table_drawer) {
  const uint32_t whole = s->flags & ~static_cast<uint32_t>(GSCR_HALF_WIDTH);
  switch ((s->arrangement >> 2) & 3) {
    case 0:
      graph_pict_background(s, whole);
      return false;
    case 1:
      graph_pict_background(s, whole);
      box_frame(box_colour);
      return false;
    default:
      // The table arrangements: the half-width graph beside the table.
      graph_pict_background_half(s, s->flags);
      return table_drawer;
  }
}

// The kept points, and their labels unless the table takes the other half.
void kept_points(GraphScreen* s) {
  gsolv_redraw_kept_points(s);
  if (((s->arrangement >> 2) & 3) != 2) gsolv_redraw_kept_points_labels(s);
}
}  // namespace

void graph_refresh_screen(GraphScreen* screen) {
  compose(screen, 5, false);
  kept_points(screen);
}

int graph_refresh_screen_marked(GraphScreen* screen) {
  compose(screen, 4, true);
  kept_points(screen);
  return 0;
}
