// The Y= and X= trace loops: the cursor steps by pixel columns (rows) and
// the graph is evaluated at the column's x (the row's y).
#include "firmware/graph/coords/plot_coords.h"
#include "firmware/graph/coords/plot_real.h"
#include "firmware/graph/derivative/trace_store.h"
#include "firmware/graph/eval/graph_eval.h"
#include "firmware/graph/gsolv/gsolv_answers.h"
#include "firmware/graph/integral/graph_integral.h"
#include "firmware/graph/trace/trace_loop.h"
#include "firmware/graph/trace/trace_scroll.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "host/core/key_queue.h"

namespace {
using namespace plot_real;

R world_x(const TraceLoop* l, int32_t column) {
  R x;
  graph_col_to_world_x(column, &l->s->plot_window, l->s->flags, &x);
  return x;
}
R world_y(const TraceLoop* l, int32_t row) {
  R y;
  graph_row_to_world_y(row, &l->s->plot_window, &y);
  return y;
}

// The graph's other coordinate at the one the cursor gives.
int locate(TraceLoop* l) {
  const bool of_y = l->m->kind_bit == 0x200;
  CalcValue v = {};
  const int code = graph_eval_func_at(of_y ? &l->y : &l->x, &v, l->s, trace_entry(l), static_cast<uint16_t>(l->sub));
  if (code) return code;
  R& other = of_y ? l->x : l->y;
  for (int k = 0; k < 12; ++k) other.bytes[k] = v.b[k];
  trace_place(l);
  return 0;
}

int store(TraceLoop* l) { return gscr_store_trace_xy(&l->rec, l->s, l->index, static_cast<uint16_t>(l->sub)); }

// After a move: the point evaluated, and stored with the readout on or for
// Tangent and Normal.
int settle(TraceLoop* l, bool always_store) {
  if (!sbar_busy_shown()) sbar_busy_show_once();
  if (const int code = locate(l)) return gscr_trace_fail(code);
  if (always_store || trace_readout_on(l) || trace_is_tangent(l)) {
    if (const int code = store(l)) return gscr_trace_fail(code);
  }
  return kTraceGoOn;
}

bool limit_phase(const TraceLoop* l) { return l->command == GTRACE_LOWER_LIMIT || l->command == GTRACE_UPPER_LIMIT; }

// The point at x: its column, the graph evaluated.
int place_at(TraceLoop* l, const BcdReal& x) {
  l->x = x;
  int32_t column = l->cursor.x;
  graph_x_to_col(&l->x, &l->s->plot_window, &column, l->s->flags);
  gscr_clamp_own_range_x(&l->x, &column, l->s, l->index);
  l->cursor.x = static_cast<int16_t>(column);
  return settle(l, false);
}

int y_start(TraceLoop* l) {
  l->rec.kind = GREAD_XY;
  l->swapped = l->s->flags & GSCR_X_REVERSED;
  int32_t column = l->cursor.x;
  if (!l->started) {
    column = (l->s->flags & GSCR_HALF_WIDTH) ? 96 : 192;
    l->x = world_x(l, column);
    if (l->command == GTRACE_STAT_PICK) {
      l->x = l->s->zoom[0];
      graph_x_to_col(&l->x, &l->s->plot_window, &column, l->s->flags);
    }
    // ROOT and ISECT integrals and the analyses start on the first point
    // they offer.
    if (BcdReal to; trace_points_only(l) && trace_offered_point(l, 0, &to)) {
      l->x = to;
      graph_x_to_col(&l->x, &l->s->plot_window, &column, l->s->flags);
    }
  }
  gscr_clamp_own_range_x(&l->x, &column, l->s, l->index);
  l->cursor.x = static_cast<int16_t>(column);
  return settle(l, true);
}

int y_move(TraceLoop* l, uint32_t key, int step) {
  const bool right = key == KEY_RIGHT;
  // The cursor goes from point to point and stays after the last.
  if (trace_points_only(l)) {
    BcdReal to;
    if (!trace_offered_point(l, right != l->swapped ? 1 : -1, &to)) return kTraceGoOn;
    l->untitled = false;
    return place_at(l, to);
  }
  const R c = world_x(l, l->cursor.x);
  const bool ahead = right != l->swapped ? holds(c, kLess, l->x) || holds(c, kEqual, l->x)
                                         : holds(c, kGreater, l->x) || holds(c, kEqual, l->x);
  int32_t column = l->cursor.x;
  if (ahead) column += right ? step : -step;
  if (column >= 3 && column <= l->right) {
    l->x = world_x(l, column);
    gscr_clamp_own_range_x(&l->x, &column, l->s, l->index);
  } else {
    column = right ? l->right : 3;
    l->x = world_x(l, column);
    if (gscr_all_functions_of_x(l->s, l->command)) {
      if (const int r = gscr_trace_scroll(l->s, key, &column)) return r;
      l->x = world_x(l, column);
      key_flush();
    }
  }
  l->cursor.x = static_cast<int16_t>(column);
  return settle(l, false);
}

int y_jump(TraceLoop* l, const BcdReal& value) {
  if (l->command == KEY_GSOLVE_X_CAL) {
    BcdReal first;
    if (const int r = trace_answers_again(l, value, &first)) return r;
    return place_at(l, first);
  }
  const int r = place_at(l, value);
  if (r != kTraceGoOn) return r;
  // A typed X is shown as the trace shows it, without the analysis' title.
  if (gsolv_is_analysis(l->command)) l->untitled = true;
  // In the integral's phases a typed limit is taken at once.
  if (limit_phase(l)) return l->m->exe(l);
  return kTraceGoOn;
}

int y_exe(TraceLoop* l) { return trace_exe_common(l, true, true); }

int x_start(TraceLoop* l) {
  l->rec.kind = GREAD_XY;
  l->swapped = l->s->flags & GSCR_Y_REVERSED;
  int32_t row = l->cursor.y;
  if (!l->started) {
    row = 96;
    l->y = world_y(l, row);
  }
  gscr_clamp_own_range_y(&l->y, &row, l->s, l->index);
  l->cursor.y = static_cast<int16_t>(row);
  return settle(l, true);
}

int x_move(TraceLoop* l, uint32_t key, int step) {
  const bool left = key == KEY_LEFT;
  const R yr = world_y(l, l->cursor.y);
  const bool ahead = left != l->swapped ? holds(l->y, kLess, yr) || holds(l->y, kEqual, yr)
                                        : holds(l->y, kGreater, yr) || holds(l->y, kEqual, yr);
  int32_t row = l->cursor.y;
  if (ahead) row += left ? step : -step;
  if (row < 3) row = 3;
  if (row > 189) row = 189;
  l->y = world_y(l, row);
  gscr_clamp_own_range_y(&l->y, &row, l->s, l->index);
  l->cursor.y = static_cast<int16_t>(row);
  return settle(l, false);
}

int x_jump(TraceLoop* l, const BcdReal& value) {
  l->y = value;
  int32_t row = l->cursor.y;
  graph_y_to_row(&l->y, &l->s->plot_window, &row);
  gscr_clamp_own_range_y(&l->y, &row, l->s, l->index);
  l->cursor.y = static_cast<int16_t>(row);
  return settle(l, false);
}

// EXE keeps the point where the coordinate store is allowed; nothing else.
int x_exe(TraceLoop* l) { return trace_keep_point(l); }

const TraceMover kYMover = {0x100, y_start, y_move, locate, store, y_jump, y_exe};
const TraceMover kXMover = {0x200, x_start, x_move, locate, store, x_jump, x_exe};
}  // namespace

int gscr_trace_y(GraphScreen* s, int* index, int* sub, uint32_t command, GraphCursorDesc* desc, GscrTracePoint* p) {
  return trace_run(s, index, sub, command, desc, p, &kYMover);
}

int gscr_trace_x(GraphScreen* s, int* index, int* sub, uint32_t command, GraphCursorDesc* desc, GscrTracePoint* p) {
  return trace_run(s, index, sub, command, desc, p, &kXMover);
}
