// Parametric and polar graphs, stepping T (theta) from Tmin by the pitch
// with a last point at Tmax; points are joined by true lines while both
// lie within one area width of the area.
#include <cstring>

#include "firmware/graph/coords/plot_coords.h"
#include "firmware/graph/coords/plot_real.h"
#include "firmware/graph/draw/draw_internal.h"
#include "firmware/graph/eval/graph_domain_limit.h"
#include "firmware/graph/eval/graph_eval.h"
#include "firmware/graph/vwin/vwin.h"

namespace {
using namespace plot_real;
constexpr uint16_t kFuncInt = 30;
constexpr int32_t kMaxSteps = 32767;

bool in_band(const CalcValue& v) { return vwin_check_value(v.b) == 0; }

}  // namespace

bool graph_param_steps(const BcdReal& from, const BcdReal& to, const BcdReal& pitch, int32_t* steps, bool* negative) {
  // From 0 to 1 with a pitch of 0.3 the quotient is 3.33, which gives 3 steps. An error value or a
  // quotient outside the limits leaves both outputs unwritten.
  const R n = op(op(to, kSub, from), kDiv, pitch);
  if (is_error(n) || !holds(n, kGreater, integer(-kMaxSteps - 1)) || !holds(n, kLess, integer(kMaxSteps))) return false;
  *negative = holds(n, kLess, zero());
  R whole;
  num_func(kFuncInt, &n, &whole);
  BcdWork w;
  num_to_work(&whole, &w);
  bcd_to_int32(&w, steps);
  return true;
}

// One evaluated point: drawn, or handed to the auto-window collector.
int graph_param_point(GraphDrawing* d, const R& t) {
  CalcValue x = {}, y = {};
  if (const int e = graph_eval_param_at(&t, &x, &y, d->screen, d->entry, static_cast<uint16_t>(d->graph))) return e;
  const PlotWindow* pw = &d->screen->plot_window;
  R rx, ry;
  std::memcpy(rx.bytes, x.b, 12);
  std::memcpy(ry.bytes, y.b, 12);
  int32_t column = 0, row = 0;
  // The flags of both axes are combined, so 0 means that the point is usable in both directions.
  uint16_t flag = graph_x_to_col_wide(&rx, pw, &column, d->screen->flags) | graph_y_to_row_wide(&ry, pw, &row);
  if (val_is_complex(x.b) || val_is_complex(y.b)) flag |= PLOT_X_UNDEFINED;
  // A collected point returns before it is recorded or drawn, and the slot keeps its older record.
  if (graph_auto_pass(d->screen) && in_band(x) && in_band(y)) {
    graph_auto_track_point(&rx, &ry, 0, d->screen);
    return 0;
  }
  // This is a reference into the record table: the old point must be used for the line before the
  // last assignment replaces it.
  GraphPointRec& prev = d->rec[d->slot];
  const GraphPointRec cur{static_cast<int16_t>(column), static_cast<int16_t>(row), static_cast<int16_t>(flag), 0,
                          static_cast<int16_t>(flag)};
  d->rec[kGraphRecCurrent] = cur;
  if (flag) {
    // The flagged point still goes into the slot below, so the next good point finds a nonzero
    // flag and starts with a dot.
    graph_drawing_break(d);
  } else {
    if (const int e = graph_drawing_record(d, column, row)) return e;
    if (graph_drawing_plots(d)) {
      graph_plot_dot3(column, row, d->layer, d->screen->flags, d->colour);
    } else if (prev.wide == 0) {
      graph_line_pixels(d->layer, prev.column, prev.row, column, row, d->entry->style, d->screen->flags, d->colour);
    } else {
      // The pen counter starts again so that the line style begins afresh with each piece.
      graph_pen_counter = 0;
      graph_pen_dot(d->layer, column, row, d->entry->style, d->screen->flags, d->colour);
    }
  }
  prev = cur;
  return 0;
}

int graph_draw_param(GraphScreen* screen, int index, int graph, int colour) {
  GraphDrawing d;
  int code = 0;
  if (!graph_drawing_begin(&d, screen, index, graph, colour, &code)) return code;
  const PlotWindow& p = screen->plot_window;
  R start = p.tmin;
  // The entry's own lower limit replaces Tmin as the start.
  if (d.entry->type & GFT_DOMAIN) graph_domain_limit(index, graph_func_table(screen), 0, &start);
  int32_t n = 0;
  bool negative = false;
  // Without a usable step count nothing is drawn, and the result is 0, so the run goes on with the
  // next graph.
  if (!graph_param_steps(start, p.tmax, p.tpitch, &n, &negative)) return 0;
  // The slot may hold a point of an earlier graph; marking it undefined keeps the first point from
  // being joined to it.
  d.rec[kGraphRecPrevious].wide = PLOT_X_UNDEFINED;
  graph_pen_counter = 0;
  R t = start;
  if (const int e = graph_param_point(&d, t)) return e;
  for (int32_t i = 1; i <= n; ++i) {
    // T is computed from the start each time, so rounding errors do not add up over many steps.
    t = op(start, kAdd, op(integer(i), kMul, p.tpitch));
    if (const int e = graph_param_point(&d, t)) return e;
  }
  // Whole pitches may stop short of Tmax: from 0 to 1 by 0.3 the loop ends at 0.9, and this adds
  // the point at 1. When T already equals Tmax, the point is not drawn twice.
  if (!holds(t, kEqual, p.tmax)) return graph_param_point(&d, p.tmax);
  return 0;
}
