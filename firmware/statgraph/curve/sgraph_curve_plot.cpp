// A curve drawn column by column across the graph area, its points joined
// by the table below so that a curve leaving the area is drawn up to its
// edge and one coming back starts from beyond it.
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/statcalc/regress/reg_arith.h"
#include "firmware/statcalc/regress/reg_poll.h"
#include "firmware/statgraph/cond/sgraph_check.h"
#include "firmware/statgraph/curve/sgraph_curve.h"
#include "firmware/statgraph/model/sgraph_model.h"
#include "firmware/statgraph/plot/sgraph_plot_common.h"
#include "firmware/statgraph/services/sgraph_plot_services.h"
#include "firmware/statgraph/services/sgraph_services.h"
#include "firmware/storage/lists/lists.h"

namespace {
// Rows 3 to 189 count as inside the graph area. Columns run from 0 to 384 inclusive.
constexpr int32_t kTopRow = 3, kBottomRow = 189, kLastColumn = 384;
// The first two rows stand for a point beyond the area and lie outside 3..189, so the range tests
// in point_at sort them correctly. They also serve as line ends when the curve leaves. The
// re-entry rows lie much farther out and are used only for a curve coming back.
constexpr int32_t kAboveRow = -1, kBelowRow = 191, kReentryAbove = -190, kReentryBelow = 392;

struct CurvePoint {
  SgraphCurvePlace place;
  int32_t row;
};

// y starts as an error value, so a model that writes no result counts as undefined at this column.
CurvePoint point_at(GraphScreen* screen, int32_t column, uint16_t type, const BcdReal* c) {
  BcdReal x, y = reg::error(3);
  sgraph_svc_col_to_x(screen, column, &x);
  sgraph_regression_value(type, &x, c, &y);
  if (reg::is_error(y)) return {kCurveUndefined, kAboveRow};
  int32_t row = kAboveRow;
  // The returned flag overrides the row. A row reported as undefined is placed above the area, not
  // treated as kCurveUndefined, so the curve is still joined to it.
  const uint16_t f = sgraph_svc_y_to_row(screen, &y, &row);
  if (f == kRowBelow) row = kBelowRow;
  if (f == kRowAbove || f == kRowUndefined) row = kAboveRow;
  if (row < kTopRow) return {kCurveAbove, row};
  if (row > kBottomRow) return {kCurveBelow, row};
  return {kCurveInside, row};
}
}  // namespace

// A segment is drawn only if at least one of its ends is inside. Two neighbouring points outside
// give nothing, even with one above and the other below.
SgraphCurveJoin sgraph_curve_join(SgraphCurvePlace previous, SgraphCurvePlace current) {
  if (previous == kCurveInside) return current == kCurveUndefined ? kJoinNothing : kJoinLine;
  if (current != kCurveInside) return kJoinNothing;
  switch (previous) {
    case kCurveUndefined:
      return kJoinPoint;
    case kCurveAbove:
      return kJoinFromAbove;
    // Only kCurveBelow gets here, since an inside previous point has already returned.
    default:
      return kJoinFromBelow;
  }
}

// The slot must have been prepared first: the coefficients come from the list that the prepare
// functions fill, element 1 into c[0].
int sgraph_plot_curve(int slot, const uint8_t* cond, const uint8_t* extended, GraphScreen* screen) {
  const uint16_t type = sgraph_rec_word(cond, kCondType);
  BcdReal c[kModelCoefficients] = {};
  const int count = sgraph_model_coefficient_count(type);
  for (int k = 0; k < count; ++k)
    if (int e = sgraph_read_real(kStatListFileStat, sgraph_stat(slot, 0), static_cast<uint32_t>(k + 1), &c[k]))
      return e;
  if (type != kSgNDist) {
    const SgraphLists l = sgraph_lists_of(cond);
    if (int e = sgraph_check_reg_count(type, l.x, l.y, l.freq)) return e;
  }
  const uint8_t colour = sgraph_graph_colour(extended);
  sbar_busy_show_once();
  reg_arm_break();
  // Column 0 draws nothing itself; it only gives the first segment its starting point.
  CurvePoint previous = point_at(screen, 0, type, c);
  for (int32_t column = 1; column <= kLastColumn; ++column) {
    sbar_busy_tick();
    if (reg_poll()) return kSgBreak;
    const CurvePoint current = point_at(screen, column, type, c);
    // With row 100 at column 10, above at column 11 with row -1, and row 20 at column 12, the
    // lines run from (10, 100) to (11, -1) and from (11, -190) to (12, 20).
    switch (sgraph_curve_join(previous.place, current.place)) {
      case kJoinLine:
        sgraph_draw_line(screen, column - 1, previous.row, column, current.row, colour);
        break;
      case kJoinPoint:
        sgraph_draw_dot(screen, column, current.row, colour);
        break;
      case kJoinFromAbove:
        sgraph_draw_line(screen, column - 1, kReentryAbove, column, current.row, colour);
        break;
      case kJoinFromBelow:
        sgraph_draw_line(screen, column - 1, kReentryBelow, column, current.row, colour);
        break;
      default:
        break;
    }
    // Undefined points are remembered too, so the curve restarts with a dot after a gap instead of
    // bridging it.
    previous = current;
  }
  return 0;
}
