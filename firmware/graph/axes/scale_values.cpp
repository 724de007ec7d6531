// The scale values of an axis: k x scale from the first multiple inside the
// window, stepping toward the far end until a value leaves the graph area.
#include "firmware/graph/axes/graph_axes.h"
#include "firmware/graph/coords/plot_coords.h"
#include "firmware/graph/coords/plot_real.h"

using namespace plot_real;

namespace {
constexpr uint16_t kIntg = 29, kFrac = 31;

// The first value: Intg(min / scl) x scl, one step further when min / scl
// has a fraction and the axis is not reversed.
BcdReal first_value(const BcdReal& min, const BcdReal& scl, bool reversed) {
  const BcdReal q = op(min, kDiv, scl);
  BcdReal k, frac;
  num_func(kIntg, &q, &k);
  num_func(kFrac, &q, &frac);
  if (!is_zero(frac) && !reversed) k = op(k, kAdd, integer(1));
  return op(k, kMul, scl);
}

template <typename ToPixel>
int run(const BcdReal& min, const BcdReal& scl, bool reversed, GraphScaleValue* out, int capacity, ToPixel to_pixel) {
  if (is_error(scl) || is_zero(scl) || is_error(min)) return 0;
  BcdReal v = first_value(min, scl, reversed);
  int n = 0;
  while (n < capacity) {
    int32_t pixel = 0;
    if (to_pixel(v, &pixel) != 0) break;
    out[n++] = {v, pixel};
    v = op(v, reversed ? kSub : kAdd, scl);
  }
  return n;
}
}  // namespace

int graph_scale_columns(const PlotWindow* plot, uint32_t flags, GraphScaleValue* out, int capacity) {
  return run(plot->xmin, plot->xscl, flags & GSCR_X_REVERSED, out, capacity,
             [&](const BcdReal& v, int32_t* c) { return graph_x_to_col(&v, plot, c, flags); });
}

int graph_scale_rows(const PlotWindow* plot, uint32_t flags, GraphScaleValue* out, int capacity) {
  return run(plot->ymin, plot->yscl, flags & GSCR_Y_REVERSED, out, capacity,
             [&](const BcdReal& v, int32_t* r) { return graph_y_to_row(&v, plot, r); });
}
