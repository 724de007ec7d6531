// The Tangent or Normal line across the view window while its point moves.
#include <initializer_list>

#include "firmware/graph/coords/plot_coords.h"
#include "firmware/graph/coords/plot_real.h"
#include "firmware/graph/derivative/trace_store.h"
#include "firmware/graph/layer/graph_layer.h"
#include "firmware/graph/tangent/graph_tangent.h"
#include "registry/key_codes.h"

namespace {
using namespace plot_real;
constexpr uint32_t kTangentPhase = 356, kNormalPhase = 357;

bool is_tangent(uint32_t c) { return c == KEY_SKETCH_TANGENT || c == kTangentPhase; }
bool is_normal(uint32_t c) { return c == KEY_SKETCH_NORMAL || c == kNormalPhase; }
bool vertical_mark(const R& slope) { return is_error(slope) && slope.bytes[1] == kGscrVerticalSlope; }
}  // namespace

int gsolv_in_range(const BcdReal* value, const BcdReal* low, const BcdReal* high) {
  // Bounds given in falling order are swapped first, so a window with Ymin above Ymax is tested
  // correctly too.
  const bool ordered = !holds(*low, kGreater, *high);
  const R& lo = ordered ? *low : *high;
  const R& hi = ordered ? *high : *low;
  return holds(*value, kLess, lo) || holds(*value, kGreater, hi) ? 0 : 1;
}

bool gsolv_line_slope(uint32_t command, const BcdReal* slope, BcdReal* out) {
  if (is_tangent(command)) {
    if (vertical_mark(*slope)) return false;
    *out = *slope;
    return true;
  }
  // Normal swaps the two special cases: a vertical tangent has a horizontal normal of slope 0, and
  // a flat tangent has a vertical one. Otherwise slope 2 gives 0 - 1/2 = -0.5.
  if (vertical_mark(*slope)) {
    *out = zero();
    return true;
  }
  if (is_zero(*slope)) return false;
  *out = op(zero(), kSub, op(integer(1), kDiv, *slope));
  return true;
}

void gsolv_line_across_window(uint32_t command, const BcdReal* slope, const BcdReal* x0, const BcdReal* y0,
                              GraphScreen* s, int colour) {
  if ((!is_tangent(command) && !is_normal(command)) || is_error(*x0)) return;
  const PlotWindow& w = s->plot_window;
  // Two side edges and the top and bottom give at most four points. A line through a corner yields
  // that corner twice.
  R points[4][2];
  int n = 0;
  R m;
  if (!gsolv_line_slope(command, slope, &m)) {
    points[0][0] = points[1][0] = *x0;
    points[0][1] = w.ymin, points[1][1] = w.ymax;
    n = 2;
  } else {
    for (const R& x : {w.xmin, w.xmax}) {
      const R y = tidy(op(op(m, kMul, op(x, kSub, *x0)), kAdd, *y0));
      if (!is_error(y) && gsolv_in_range(&y, &w.ymin, &w.ymax)) points[n][0] = x, points[n][1] = y, ++n;
    }
    // A flat line never crosses the top or bottom at a single point, and the division by m would
    // fail.
    if (!is_zero(m))
      for (const R& y : {w.ymin, w.ymax}) {
        const R x = tidy(op(op(op(y, kSub, *y0), kDiv, m), kAdd, *x0));
        if (!is_error(x) && gsolv_in_range(&x, &w.xmin, &w.xmax)) points[n][0] = x, points[n][1] = y, ++n;
      }
  }
  if (n < 2) return;
  int32_t c[2] = {}, r[2] = {};
  // A point that does not convert ends the drawing.
  auto pixel = [&](int k, int i) {
    // The bitwise OR runs both conversions and is 0 when both succeed.
    return (graph_x_to_col_wide(&points[k][0], &w, &c[i], s->flags) | graph_y_to_row_wide(&points[k][1], &w, &r[i])) ==
           0;
  };
  if (!pixel(0, 0)) return;
  for (int k = 1; k < n; ++k) {
    if (!pixel(k, 1)) return;
    // Repeated corners are skipped here. With a window of -3 to 3 both ways and slope 2 through
    // (-3, -3), the points are (-3, -3), (-3, -3) and (0, 3), so the line is drawn to the third.
    if (c[1] == c[0] && r[1] == r[0]) continue;
    const int32_t shift = (s->flags & GSCR_RIGHT_HALF) ? 192 : 0;
    graph_draw_line_direct(c[0] + shift, r[0], c[1] + shift, r[1], s->line_style, 0, colour);
    return;
  }
}
