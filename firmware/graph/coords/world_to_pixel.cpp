// World to pixel: t = (v - min) / dot, tidied, made an integer and placed
// against the bounds of the operation.
#include "firmware/graph/coords/plot_coords.h"
#include "firmware/graph/coords/plot_real.h"

namespace {
using namespace plot_real;
// The bounds of the wide conversions: one area width of slack on each side.
constexpr int32_t kWideLeft = -381, kWideRight = 765, kWideHalfLeft = -184, kWideHalfRight = 376;
constexpr int32_t kWideTop = -189, kWideBottom = 381;

struct Axis {
  uint16_t undefined, high, low;  // flags: error value, too far up/right, too far down/left
  int32_t lo, hi;                 // inside bounds of the position
  bool rows;                      // position = 189 - k, else k + 3
};

uint16_t convert(const R& v, const R& min, const R& dot, const Axis& axis, int32_t* out) {
  const R t = op(op(v, kSub, min), kDiv, dot);
  if (is_error(t)) return axis.undefined;
  int32_t k = 0;
  const int fits = graph_bcd_to_int(&t, &k);
  if (fits > 0) return axis.high;
  if (fits < 0) return axis.low;
  const int32_t position = axis.rows ? kPlotBottomRow - k : k + kPlotLeftColumn;
  *out = position;
  // Rows grow downward: a large k lies above.
  if (position < axis.lo) return axis.rows ? PLOT_ABOVE : PLOT_LEFT;
  if (position > axis.hi) return axis.rows ? PLOT_BELOW : PLOT_RIGHT;
  return 0;
}

uint16_t to_col(const BcdReal* x, const PlotWindow* plot, int32_t* column, uint32_t flags, bool wide) {
  const bool half = flags & GSCR_HALF_WIDTH;
  const int32_t right = half ? kPlotHalfRightColumn : kPlotRightColumn;
  const Axis axis{PLOT_X_UNDEFINED,
                  PLOT_RIGHT,
                  PLOT_LEFT,
                  wide ? (half ? kWideHalfLeft : kWideLeft) : kPlotLeftColumn,
                  wide ? (half ? kWideHalfRight : kWideRight) : right,
                  false};
  return convert(*x, plot->xmin, half ? plot->half_xdot : plot->xdot, axis, column);
}

uint16_t to_row(const BcdReal* y, const PlotWindow* plot, int32_t* row, bool wide) {
  const Axis axis{PLOT_Y_UNDEFINED,
                  PLOT_ABOVE,
                  PLOT_BELOW,
                  wide ? kWideTop : kPlotTopRow,
                  wide ? kWideBottom : kPlotBottomRow,
                  true};
  return convert(*y, plot->ymin, plot->ydot, axis, row);
}
}  // namespace

uint16_t graph_x_to_col(const BcdReal* x, const PlotWindow* plot, int32_t* column, uint32_t flags) {
  return to_col(x, plot, column, flags, false);
}
uint16_t graph_x_to_col_wide(const BcdReal* x, const PlotWindow* plot, int32_t* column, uint32_t flags) {
  return to_col(x, plot, column, flags, true);
}
uint16_t graph_y_to_row(const BcdReal* y, const PlotWindow* plot, int32_t* row) { return to_row(y, plot, row, false); }
uint16_t graph_y_to_row_wide(const BcdReal* y, const PlotWindow* plot, int32_t* row) {
  return to_row(y, plot, row, true);
}
