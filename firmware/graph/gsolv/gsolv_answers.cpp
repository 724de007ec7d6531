// The analyses' entry: the graph chosen, X-CAL's Y asked, the answers found
// (" Not Found" when there are none) and the trace run over them.
#include "firmware/graph/gsolv/gsolv_answers.h"

#include "firmware/graph/coords/plot_real.h"
#include "firmware/graph/dialogs/graph_dialogs.h"
#include "firmware/graph/eval/graph_eval.h"
#include "firmware/graph/eval/graph_func_table.h"
#include "firmware/graph/gsolv/written_letters.h"
#include "firmware/graph/run/graph_run.h"
#include "firmware/graph/select/graph_select.h"
#include "firmware/graph/sketch/graph_sketch.h"
#include "firmware/graph/state/gscr_state.h"
#include "firmware/graph/trace/graph_trace.h"
#include "firmware/storage/letters/letters.h"
#include "registry/error_codes.h"
#include "registry/key_codes.h"

// One set of answers shared by the search and the trace: gsolv_find_answers fills it, and
// gsolv_analysis_entry empties it before the search and again once the trace has returned.
GsolvAnswers g_gsolv_answers = {};

namespace {
using namespace plot_real;

// Y-ICEPT: X = 0 when it lies in the window and the graph's own range and
// the graph is defined there.
int y_intercept(const GsolvTarget& t, BcdReal* points) {
  const R x = zero();
  if (gscr_point_in_window(t.screen, &x, t.index)) return 0;
  CalcValue y = {};
  GraphFuncTableEntry* e = graph_func_table(t.screen) + t.index;
  // An evaluation code goes back negated so that it cannot be taken for the count 0 or 1. A result
  // that is itself an error or complex counts as no intercept instead.
  if (const int code = graph_eval_func_at(&x, &y, t.screen, e, static_cast<uint16_t>(t.sub))) return -code;
  if (val_is_error(y.b) || val_is_complex(y.b)) return 0;
  points[0] = x;
  return 1;
}
}  // namespace

// The range test relies on the key codes from ROOT to INTSECT being consecutive; X-CAL lies apart
// and is tested by itself.
bool gsolv_is_analysis(uint32_t c) {
  return (c >= KEY_GSOLVE_ROOT && c <= KEY_GSOLVE_INTSECT) || c == KEY_GSOLVE_X_CAL;
}

int gsolv_find_answers(uint32_t command, const GsolvTarget& target) {
  const WrittenLetters kept;
  GsolvAnswers& a = g_gsolv_answers;
  a.command = command;
  a.target = target;
  BcdReal* p = a.points;
  int n = 0;
  switch (command) {
    case KEY_GSOLVE_MAX:
      n = gsolv_search(target, GSOLV_MAXIMA, p, kGsolvMaxAnswers);
      break;
    case KEY_GSOLVE_MIN:
      n = gsolv_search(target, GSOLV_MINIMA, p, kGsolvMaxAnswers);
      break;
    case KEY_GSOLVE_Y_ICEPT:
      n = y_intercept(target, p);
      break;
    // Roots, intersections and X-CAL share the root search. The target tells them apart: its
    // second graph is -1 except for INTSECT, and its level is entered only for X-CAL.
    default:
      n = gsolv_search(target, GSOLV_ROOTS, p, kGsolvMaxAnswers);
      break;
  }
  // A failed search stores a count of 0 but still returns its negative code, so the stored count
  // is never negative.
  a.count = n > 0 ? n : 0;
  if (n <= 0) kept.restore();
  return n;
}

// The points must be in ascending order. With -2, 1, 3 and x = 1, a positive direction gives 3 and
// a negative one -2; from x = 3 a positive step returns false and leaves the output alone.
// Direction 0 ignores x and takes the first point, or the last when reversed.
bool gsolv_points_step(const BcdReal* points, int count, const BcdReal& x, int direction, bool reversed, BcdReal* out) {
  if (count <= 0) return false;
  if (direction == 0) return *out = points[reversed ? count - 1 : 0], true;
  if (direction > 0) {
    for (int k = 0; k < count; ++k)
      if (holds(points[k], kGreater, x)) return *out = points[k], true;
  } else {
    for (int k = count - 1; k >= 0; --k)
      if (holds(points[k], kLess, x)) return *out = points[k], true;
  }
  return false;
}

int gsolv_analysis_entry(GraphScreen* s, uint32_t command, GraphCursorDesc* desc) {
  const WrittenLetters kept;
  GscrSelection chosen = {};
  // Leaving the choice or the value input asks nothing: the letters go back.
  if (const int r = gscr_select_graph(s, &chosen, command, static_cast<int32_t>(command), 0)) {
    kept.restore();
    return r;
  }
  int index = static_cast<int>(chosen.index1), sub = static_cast<int>(chosen.sub1);
  // A sub-graph number below 1 becomes 1 for the search only; the trace below still gets the
  // number as chosen.
  GsolvTarget target = {
      s, index, sub < 1 ? 1 : sub, command == KEY_GSOLVE_INTSECT ? static_cast<int>(chosen.index2) : -1, {}};
  graph_refresh_screen(s);
  if (command == KEY_GSOLVE_X_CAL && gscr_trace_value_input(s, index, 0, command, &target.level) != 0) {
    kept.restore();
    return GLOOP_EXIT;
  }
  g_gsolv_answers = {};
  const int n = gsolv_find_answers(command, target);
  // A negative n is an error code with its sign turned, and 0 means the search ended without an
  // answer; both leave before the trace.
  if (n <= 0) {
    kept.restore();
    g_gsolv_answers = {};
    gscr_report_error(n < 0 ? -n : ERR_NOT_FOUND);
    graph_refresh_screen(s);
    return GLOOP_EXIT;
  }
  GscrTracePoint point = {};
  point.t = s->plot_window.tmin;
  graph_refresh_screen(s);
  // Type bit 0x100 marks a function of X, traced by gscr_trace_y; the other types go to
  // gscr_trace_param, with t starting at the window's tmin.
  const bool of_x = graph_func_table(s)[index].type & 0x100;
  const int result = of_x ? gscr_trace_y(s, &index, &sub, command, desc, &point)
                          : gscr_trace_param(s, &index, &sub, command, desc, &point);
  g_gsolv_answers = {};
  return result;
}
