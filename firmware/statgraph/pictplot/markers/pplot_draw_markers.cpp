// The markers of all of Picture Plot's points, and of one point, into the
// overlay plane of the current layer.
#include <cstring>

#include "firmware/number/stored/bcd_real.h"
#include "firmware/number/value/calc_value.h"
#include "firmware/number/work/num_work.h"
#include "firmware/statgraph/pictplot/items/pplot_items.h"
#include "firmware/statgraph/pictplot/markers/pplot_draw.h"
#include "firmware/statgraph/pictplot/markers/pplot_markers.h"
#include "firmware/statgraph/pictplot/markers/pplot_screen_services.h"
#include "firmware/statgraph/services/sgraph_plot_services.h"
#include "firmware/statgraph/services/sgraph_services.h"
#include "firmware/storage/lists/lists.h"

namespace {
constexpr int kRightShift = 192;
constexpr int kRightFirstColumn = 194;
constexpr int kLeftEndColumn = 191;

uint8_t* current_plane(const PictPlotState& state) {
  if (!state.planes) return nullptr;
  // Any layer other than 0 takes the second plane, which begins 36,864 bytes on.
  return state.planes + (state.layer == 0 ? 0 : kPplotPlaneSize);
}

struct Lists {
  uint8_t x, y;
};
// Picks the lists read across and down. Both half bits must be set for time to run across; the
// left half of a split layout still plots X against Y.
Lists choose_lists(uint32_t flags, uint16_t layout) {
  if ((flags & kPplotRightGraph) != kPplotRightGraph) return {kPgraphX, kPgraphY};
  if (layout == PPLOT_TIME_Y) return {kPgraphTime, kPgraphY};
  if (layout == PPLOT_TIME_X) return {kPgraphTime, kPgraphX};
  return {kPgraphX, kPgraphX};
}

bool read_real(uint8_t list, uint32_t i, BcdReal* out) {
  CalcValue v{};
  if (var_list_get(kPgraphFile, list, i, &v) != 0) return false;
  std::memcpy(out->bytes, v.b, 12);
  return true;
}

// The point's colour code; an unreadable or non-integer colour is Black.
int read_colour(uint32_t i) {
  BcdReal r{};
  if (!read_real(kPgraphColour, i, &r)) return PICT_BLACK;
  BcdWork w{};
  num_to_work(&r, &w);
  int16_t colour = 0;
  return num_work_to_int16(&w, &colour) == 0 ? colour : static_cast<int>(PICT_BLACK);
}
}  // namespace

// The clip cuts a marker at the divider instead of letting it spill into the other half. In the
// right half a marker centred on column 196 covers 187 to 205, and only 194 to 205 are drawn; in
// the left half the last column drawn is 190.
void pplot_draw_marker(PictPlotState& state, int column, int row, int colour) {
  if (state.point_count == 0) return;
  const uint32_t flags = sgraph_screen_flags(state.view);
  PplotClip clip{0, kPplotPlaneWidth};
  if (flags & kPplotRightHalf)
    clip.first = kRightFirstColumn;
  else if (state.layout != PPLOT_ONE_GRAPH)
    clip.end = kLeftEndColumn;
  pplot_draw_cell(current_plane(state), state.settings[PPLOT_PLOT_TYPE], colour, column, row, clip);
}

void pplot_draw_markers(PictPlotState& state) {
  if (state.point_count == 0) return;
  uint8_t* plane = current_plane(state);
  if (!plane) return;
  const uint32_t flags = sgraph_screen_flags(state.view);
  const Lists lists = choose_lists(flags, state.layout);
  PplotView saved{};
  // The view values are taken before the loop and put back after the last point, so a half-width
  // pass ends with those it began with.
  if (flags & kPplotHalfWidth) pplot_get_view(state.view, &saved);
  // 0xFF is two transparent pixels. The right half shares the plane with the left, so clearing
  // here would wipe the left markers; the left half must therefore be drawn first.
  if (!(flags & kPplotRightHalf)) std::memset(plane, 0xFF, kPplotPlaneSize);
  const uint32_t n = state.point_count < state.point_limit ? state.point_count : state.point_limit;
  for (uint32_t i = 1; i <= n; ++i) {
    // The point being moved on layer 1 is drawn by the mover.
    if (state.moving && i == state.current_point && state.layer != 0) continue;
    BcdReal x{}, y{};
    // A point with an unreadable coordinate is skipped and the rest are still drawn, whereas an
    // unreadable colour only turns its marker black.
    if (!read_real(lists.x, i, &x) || !read_real(lists.y, i, &y)) continue;
    const int colour = read_colour(i);
    int32_t column = 0, row = 0;
    if (sgraph_x_to_col(state.view, &x, &column) || sgraph_svc_y_to_row(state.view, &y, &row)) continue;
    // Columns are computed as if the half began at 0, so column 10 of the right graph lands on 202
    // of the plane.
    if (flags == kPplotRightGraph) column += kRightShift;
    pplot_draw_marker(state, column, row, colour);
  }
  if (flags & kPplotHalfWidth) pplot_put_view(state.view, saved);
}
