// The Bar graph's own axes: the value axis through zero over the whole
// area, the category axis from zero towards the bars, and three-pixel tick
// marks of the values beside the value axis.
#include "firmware/statcalc/regress/reg_arith.h"
#include "firmware/statcalc/regress/reg_poll.h"
#include "firmware/statgraph/bar/sgraph_bar.h"
#include "firmware/statgraph/services/sgraph_plot_services.h"
#include "firmware/statgraph/services/sgraph_services.h"
#include "firmware/statgraph/services/sgraph_view_services.h"

namespace {
constexpr int32_t kLeft = 3, kRight = 381, kTop = 3, kBottom = 189;
constexpr int kBlack = 0;
constexpr uint16_t kFrac = 31, kIntg = 29;
// Flag word bits: the tick marks of X (Y) step downward.
constexpr uint32_t kTicksXDown = 1, kTicksYDown = 2;
// Covers both axes, so side_of can serve the flags of either conversion.
constexpr uint16_t kUndefined = kPlotOutXUndefined | kPlotOutYUndefined;

// Where zero lies on an axis.
enum Side { kInside, kBefore, kAfter, kUnknown };
// The undefined bits are tested first: a position that could not be computed must not count as
// inside merely because no outside bit is set.
Side side_of(uint16_t flags, uint16_t before, uint16_t after) {
  if (flags & kUndefined) return kUnknown;
  if (flags & before) return kBefore;
  if (flags & after) return kAfter;
  return kInside;
}

void axis(GraphScreen* screen, int32_t c1, int32_t r1, int32_t c2, int32_t r2) {
  sgraph_draw_dot(screen, c1, r1, kBlack);
  sgraph_draw_line(screen, c1, r1, c2, r2, kBlack);
}

// The tick marks of one axis: scale, pixel size, minimum and the flag that
// turns the stepping round, placed by `place` (false once outside).
template <typename Place, typename Solid>
void ticks(const BcdReal& scale, const BcdReal& dot, const BcdReal& minimum, bool down, Place place, Solid solid) {
  // A scale of zero means no tick marks, and leaving here also keeps it from being the divisor
  // below.
  if (reg::is_zero(scale)) return;
  // Ticks a pixel or less apart would run together, so one solid line replaces them. A negative
  // scale fails this comparison too and gets the line, so the loop below runs with positive steps.
  if (!reg::holds(scale, reg::kRelGt, reg::fn(reg::kFnAbs, dot))) {
    solid();
    return;
  }
  // The first tick is the first multiple of the scale inside the window. Minimum 3 and scale 2
  // give k = 1.5, then the whole part of 2.5, so stepping up starts at 4. Minimum 7 stepping down
  // gives 3.5, then 3, so it starts at 6. A minimum that is itself a multiple keeps its k and gets
  // a tick on the edge.
  BcdReal k = reg::div(minimum, scale);
  if (!reg::is_zero(reg::fn(kFrac, k))) k = reg::fn(kIntg, down ? k : reg::add(k, reg::integer(1)));
  BcdReal t = reg::fx(reg::kFnTrim, reg::mul(scale, k));
  reg_arm_break();
  // There is no tick count: the loop ends when place reports a position outside the area, or on a
  // break, which the caller is not told about.
  while (true) {
    if (reg_poll()) return;
    if (!place(t)) return;
    t = reg::fx(reg::kFnTrim, down ? reg::sub(t, scale) : reg::add(t, scale));
  }
}
}  // namespace

void sgraph_bar_ticks_y(GraphScreen* screen, int32_t column) {
  const SgraphView v = sgraph_view_of(screen);
  ticks(
      v.yscl, v.ydot, v.ymin, sgraph_screen_flags(screen) & kTicksYDown,
      [screen, column](const BcdReal& t) {
        int32_t r = 0;
        if (sgraph_svc_y_to_row(screen, &t, &r)) return false;
        sgraph_draw_dot(screen, column, r, kBlack);
        return true;
      },
      [screen, column] { sgraph_draw_line(screen, column, kTop, column, kBottom, kBlack); });
}

void sgraph_bar_ticks_x(GraphScreen* screen, int32_t row) {
  const SgraphView v = sgraph_view_of(screen);
  ticks(
      v.xscl, v.xdot, v.xmin, sgraph_screen_flags(screen) & kTicksXDown,
      [screen, row](const BcdReal& t) {
        int32_t c = 0;
        if (sgraph_x_to_col(screen, &t, &c)) return false;
        sgraph_draw_dot(screen, c, row, kBlack);
        return true;
      },
      [screen, row] { sgraph_draw_line(screen, kLeft, row, kRight, row, kBlack); });
}

void sgraph_bar_axes(const uint8_t* extended, GraphScreen* screen) {
  const SgraphView v = sgraph_view_of(screen);
  const BcdReal zero = reg::integer(0);
  int32_t zc = 0, zr = 0, min_c = 0, min_r = 0;
  const Side x = side_of(sgraph_x_to_col(screen, &zero, &zc), kPlotOutLeft, kPlotOutRight);
  const Side y = side_of(sgraph_svc_y_to_row(screen, &zero, &zr), kPlotOutAbove, kPlotOutBelow);
  sgraph_x_to_col(screen, &v.xmin, &min_c);
  sgraph_svc_y_to_row(screen, &v.ymin, &min_r);
  // With vertical bars the categories lie at positive x, so their axis runs from zero towards
  // growing x: to the right edge, or to the left one when X is reversed. If zero lies outside on
  // the side where no positive x is visible, neither condition holds and no category axis is
  // drawn.
  if (extended[kBarDirection] == 0) {
    const bool reversed = sgraph_x_reversed(screen);
    if (x == kInside) axis(screen, zc, kTop, zc, kBottom);
    if (y == kInside) {
      if (x == kInside)
        axis(screen, zc, zr, reversed ? kLeft : kRight, zr);
      else if (x == kBefore && !reversed)
        axis(screen, min_c, zr, kRight, zr);
      else if (x == kAfter && reversed)
        axis(screen, kLeft, zr, kRight, zr);
    }
    // The ticks take the three columns after base: next to the axis when zero is inside, 3 to 5
    // when it lies to the left, 379 to 381 when it lies to the right.
    const int32_t base = x == kInside ? zc : x == kBefore ? kLeft - 1 : x == kAfter ? kRight - 3 : -1;
    for (int32_t k = 1; k <= 3; ++k) sgraph_bar_ticks_y(screen, base + k);
    return;
  }
  const bool reversed = sgraph_y_reversed(screen);
  if (y == kInside) axis(screen, kLeft, zr, kRight, zr);
  if (x == kInside) {
    if (y == kInside)
      axis(screen, zc, reversed ? zr : kTop, zc, reversed ? kBottom : zr);
    else if (y == kAfter && !reversed)
      axis(screen, zc, kTop, zc, min_r);
    else if (y == kBefore && reversed)
      axis(screen, zc, kTop, zc, kBottom);
  }
  // The ticks take the three rows above base: next to the axis when zero is inside, 189 to 187
  // when it lies below, 5 to 3 when it lies above.
  const int32_t base = y == kInside ? zr : y == kAfter ? kBottom + 1 : y == kBefore ? kTop + 3 : 1;
  for (int32_t k = 1; k <= 3; ++k) sgraph_bar_ticks_x(screen, base - k);
}
