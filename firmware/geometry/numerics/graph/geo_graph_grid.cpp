// Dot and line grids at the multiples of a graph's grid_step.
#include "firmware/geometry/numerics/draw/geo_draw_fills.h"
#include "firmware/geometry/numerics/draw/geo_draw_lines.h"
#include "firmware/geometry/numerics/graph/geo_graph_paint.h"
#include "firmware/geometry/numerics/number/geo_constants.h"

namespace {

constexpr int kGridColour = 3;

// The multiple of g nearest to v (not finite for a g of 0: no grid).
BcdWork nearest_multiple(const BcdWork& v, const BcdWork& g) {
  return geo_num_mul(geo_num_floor_finite(geo_num_add(geo_num_div(v, g), kGeoHalf)), g);
}

struct GridStart {
  BcdWork x0, y0;
  bool ok;
};

// The first column and row, and whether the grid is drawn at all: at most
// 25 columns reach the window's right edge.
GridStart grid_start(const GeoGraph& graph, const NumRect& w) {
  const BcdWork& g = graph.grid_step;
  GridStart s{nearest_multiple(w.left, g), nearest_multiple(w.bottom, g), false};
  const BcdWork reach = geo_num_add(s.x0, geo_num_mul(geo_num_from_int(kGeoGridColumns), g));
  s.ok = geo_num_kind(s.x0) == kGeoFinite && geo_num_kind(s.y0) == kGeoFinite && geo_num_less(w.right, reach) &&
         geo_num_less(geo_num_zero(), g);
  return s;
}

// Calls step(v) for v := from, from + g, ... while v <= to.
template <class Step>
void run(const BcdWork& from, const BcdWork& to, const BcdWork& g, Step step) {
  BcdWork v = from;
  for (int32_t n = 0; geo_num_less_equal(v, to) && n < kGeoMostTicks; ++n, v = geo_num_add(v, g)) step(v);
}

}  // namespace

void geo_graph_draw_dot_grid(GeoGraph* graph, GeoDrawContext& canvas) {
  const NumRect& w = canvas.view;
  const GridStart s = grid_start(*graph, w);
  if (!s.ok) return;
  const BcdWork& g = graph->grid_step;
  const bool narrow = geo_num_less(geo_num_sub(w.right, w.left), geo_num_mul(geo_num_from_int(8), g));
  const int32_t style = narrow ? 2 : 1;
  run(s.x0, w.right, g, [&](const BcdWork& x) {
    run(s.y0, w.top, g, [&](const BcdWork& y) { geo_draw_point(canvas, style, {x, y}, kGridColour); });
  });
}

void geo_graph_draw_line_grid(GeoGraph* graph, GeoDrawContext& canvas) {
  const NumRect& w = canvas.view;
  const GridStart s = grid_start(*graph, w);
  if (!s.ok) return;
  const BcdWork& g = graph->grid_step;
  run(s.x0, w.right, g, [&](const BcdWork& x) { geo_draw_segment(canvas, {{x, w.bottom}, {x, w.top}}, kGridColour); });
  run(s.y0, w.top, g, [&](const BcdWork& y) { geo_draw_segment(canvas, {{w.left, y}, {w.right, y}}, kGridColour); });
}
