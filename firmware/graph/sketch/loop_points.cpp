// What the free-cursor loop writes: the letters X and Y, the sketch layers
// and the refresh after a change.
#include <cstring>

#include "firmware/graph/coords/plot_coords.h"
#include "firmware/graph/layer/graph_layer.h"
#include "firmware/graph/run/graph_run.h"
#include "firmware/graph/sketch/loop_state.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/storage/letters/letters.h"

// Turns cursor pixels into world values and applies point and segment changes to the drawing layer
// of the current screen. Point operations treat the drawing layer and its shade layer as a pair:
// both are written, both are erased, and a point counts as empty only when both are. Plotting a
// point or drawing a segment does not recompose the screen, so a caller that needs this calls
// loop_redraw afterwards, whereas erasing does it itself.
BcdReal loop_world_x(const CursorLoop* l, int32_t column) {
  BcdReal x;
  graph_col_to_world_x(column, &l->screen->plot_window, l->screen->flags, &x);
  return x;
}

BcdReal loop_world_y(const CursorLoop* l, int32_t row) {
  BcdReal y;
  graph_row_to_world_y(row, &l->screen->plot_window, &y);
  return y;
}

void loop_store_xy(CursorLoop* l) {
  const BcdReal xy[2] = {loop_world_x(l, l->cursor.x), loop_world_y(l, l->cursor.y)};
  const uint8_t letters[2] = {'X', 'Y'};
  for (int k = 0; k < 2; ++k) {
    // Each coordinate is judged alone, so an X that is an error value still lets Y be stored.
    if (num_is_error_value(&xy[k])) continue;
    // The number fills the first 12 bytes and the other 12 stay zero.
    uint8_t value[24] = {};
    std::memcpy(value, xy[k].bytes, 12);
    var_set_letter(letters[k], value);
  }
}

void loop_plot_point(CursorLoop* l, int32_t x, int32_t y) {
  uint8_t* layer = graph_screen_layer(l->screen);
  graph_plot_point(layer, x, y, 0, l->screen->flags, l->screen->colour);
  graph_plot_point(layer, x, y, GPLOT_SHADE, l->screen->flags | GAREA_LAYERS_ONLY, l->screen->colour);
}

void loop_erase_point(CursorLoop* l, int32_t x, int32_t y) {
  graph_plot_point(graph_screen_layer(l->screen), x, y, GPLOT_ERASE | GPLOT_ERASE_LAYER | GPLOT_SHADE,
                   l->screen->flags | GAREA_LAYERS_ONLY, 0);
  // An empty pixel leaves the screen as it is: compose it again.
  loop_redraw(l);
}

bool loop_point_empty(const CursorLoop* l, int32_t x, int32_t y) {
  uint8_t* layer = graph_screen_layer(l->screen);
  // graph_layer_get is given no screen flags, so the right-half offset is added here: with x_shift
  // 192, cursor column 10 is layer column 202.
  const int32_t column = x + l->x_shift;
  return graph_layer_get(layer, column, y) == kLayerEmpty &&
         graph_layer_get(graph_shade_layer(layer), column, y) == kLayerEmpty;
}

void loop_segment(CursorLoop* l, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  graph_draw_segment(graph_screen_layer(l->screen), x0, y0, x1, y1, l->screen->line_style, l->screen->flags,
                     l->screen->colour);
}

void loop_redraw(CursorLoop* l) {
  if (gscr_arrangement(l->screen) >= 2)
    graph_refresh_screen_marked(l->screen);
  else
    graph_refresh_screen(l->screen);
}
