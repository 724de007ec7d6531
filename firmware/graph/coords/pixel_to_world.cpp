// Pixel to world: min + steps x dot, the product and the sum tidied. The
// last column is Xmax itself, so that a rounded dot never moves the edge.
#include "firmware/graph/coords/plot_coords.h"
#include "firmware/graph/coords/plot_real.h"

using namespace plot_real;

void graph_col_to_world_x(int32_t column, const PlotWindow* plot, uint32_t flags, BcdReal* x) {
  const bool half = flags & GSCR_HALF_WIDTH;
  const int32_t k = column - kPlotLeftColumn;
  if (k == (half ? kPlotHalfSteps : kPlotSteps)) {
    *x = plot->xmax;
    return;
  }
  *x = op(plot->xmin, kAdd, op(integer(k), kMul, half ? plot->half_xdot : plot->xdot));
}

void graph_row_to_world_y(int32_t row, const PlotWindow* plot, BcdReal* y) {
  *y = op(plot->ymin, kAdd, op(integer(kPlotBottomRow - row), kMul, plot->ydot));
}

void graph_polar_to_xy(const BcdReal* r, const BcdReal* theta, uint16_t unit, BcdReal* x, BcdReal* y) {
  R c, s;
  num_func_angle(kCos, theta, unit, &c);
  num_func_angle(kSin, theta, unit, &s);
  *x = op(*r, kMul, tidy(c));
  *y = op(*r, kMul, tidy(s));
}
