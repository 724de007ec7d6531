// The dotted guide lines from a point of the graph area to the two axes,
// and the key that switches them.
#include "firmware/graph/coords/plot_coords.h"
#include "firmware/graph/cursor/gscr_cursor.h"
#include "firmware/graph/layer/graph_layer.h"
#include "firmware/graph/run/graph_run.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/screen/video_memory.h"
#include "registry/key_codes.h"

uint8_t g_gscr_guides_on = 1;

namespace {
constexpr int kFirst = 3, kBottom = 189;
constexpr int kBlack = 0;

void dot(int32_t x, int32_t y, uint8_t* layer) {
  if (layer) {
    graph_layer_set(layer, x, y, 0);  // positions beyond the layer are skipped
    return;
  }
  if (g_video_memory && video_in_work_area(x, y)) video_write(x, y + kWorkTop, palette_colour(kBlack));
}

// Where the axis lies: 0 on the area, 1 beyond its far edge, -1 before it.
int side_of(uint16_t flag, uint16_t before, uint16_t beyond) {
  if (flag & beyond) return 1;
  if (flag & before) return -1;
  return 0;
}
}  // namespace

void gscr_dotted_hline(int32_t x_from, int32_t x_to, int32_t row, uint8_t* layer) {
  for (int32_t x = x_from; x < x_to; ++x)
    if (x % 3 == 0) dot(x, row, layer);
}

void gscr_dotted_vline(int32_t x, int32_t row_from, int32_t row_to, uint8_t* layer) {
  for (int32_t y = row_from; y < row_to; ++y)
    if (y % 3 == 0) dot(x, y, layer);
}

bool gscr_guide_range(int32_t point, int32_t axis, int axis_side, int32_t limit, int32_t* first, int32_t* last) {
  const int point_side = point < kFirst ? -1 : point > limit ? 1 : 0;
  if (point_side == 0) {
    if (axis_side == 1) return *first = point + 4, *last = limit, true;
    if (axis_side == -1) return *first = kFirst, *last = point - 4, true;
    if (point < axis) return *first = point + 5, *last = axis - 1, true;
    return *first = axis + 1, *last = point - 4, true;
  }
  if (point_side == 1) {  // the point beyond the far edge
    if (axis_side == 1) return false;
    if (axis_side == -1) return *first = kFirst, *last = limit, true;
    return *first = axis + 1, *last = limit, true;
  }
  if (axis_side == -1) return false;  // the point before the near edge
  if (axis_side == 1) return *first = kFirst, *last = limit, true;
  return *first = kFirst, *last = axis - 1, true;
}

void gscr_draw_guides(const GraphScreen* screen, int32_t column, int32_t row, uint8_t* layer) {
  const int32_t right = (screen->flags & GSCR_HALF_WIDTH) ? kPlotHalfRightColumn : kPlotRightColumn;
  const BcdReal zero{};
  int32_t axis_col = 0, axis_row = 0;
  const uint16_t fx = graph_x_to_col(&zero, &screen->plot_window, &axis_col, screen->flags);
  const uint16_t fy = graph_y_to_row(&zero, &screen->plot_window, &axis_row);
  int32_t first, last;
  const bool row_on = row >= kFirst && row <= kBottom, col_on = column >= kFirst && column <= right;
  if (row_on && gscr_guide_range(column, axis_col, side_of(fx, PLOT_LEFT, PLOT_RIGHT), right, &first, &last))
    gscr_dotted_hline(first, last, row, layer);
  // Rows grow downwards: an axis above the area is before it.
  if (col_on && gscr_guide_range(row, axis_row, side_of(fy, PLOT_ABOVE, PLOT_BELOW), kBottom, &first, &last))
    gscr_dotted_vline(column, first, last, layer);
}

void gscr_guides_key(GraphScreen* screen, int32_t column, int32_t row, uint32_t key) {
  if (gscr_arrangement(screen) == 2) return;
  if (key == KEY_SHIFT_UP) g_gscr_guides_on = 1;
  if (key == KEY_SHIFT_DOWN) g_gscr_guides_on = 0;
  graph_refresh_screen(screen);
  // Over the refreshed screen, never into the sketch layers.
  if (g_gscr_guides_on) gscr_draw_guides(screen, column, row, nullptr);
  if (screen->arrangement & 0x30) graph_show_formula(screen, 0, 1, 1);
}
