// The integral commands of G-Solv: the graph (or two) chosen, for ROOT and
// ISECT the points offered as limits found, the limits taken on the trace
// and the area shaded.
#include "firmware/graph/coords/plot_real.h"
#include "firmware/graph/dialogs/graph_dialogs.h"
#include "firmware/graph/gsolv/gsolv.h"
#include "firmware/graph/gsolv/written_letters.h"
#include "firmware/graph/integral/graph_integral.h"
#include "firmware/graph/run/graph_run.h"
#include "firmware/graph/select/graph_select.h"
#include "firmware/graph/sketch/graph_sketch.h"
#include "firmware/graph/trace/graph_trace.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "registry/key_codes.h"

GscrIntegralRun g_gscr_integral_run = {};

namespace {
using namespace plot_real;

// The limit phases on graph `index` for the run; the run is over after.
int take_limits(GraphScreen* s, GraphCursorDesc* desc, int index, int sub) {
  GscrTracePoint point = {};
  point.t = s->plot_window.tmin;
  graph_refresh_screen(s);
  const int result = gscr_trace_y(s, &index, &sub, GTRACE_LOWER_LIMIT, desc, &point);
  g_gscr_integral_run = {};
  return result;
}
}  // namespace

int gscr_integral_other_graph() {
  const GscrIntegralRun& run = g_gscr_integral_run;
  // With one graph on the screen MIXED has no second graph: the area goes
  // to the x-axis, as for the other variants.
  return run.variant == KEY_INTEGRAL_MIXED && run.second != run.first ? run.second : -1;
}

int gscr_integral_finish(int index, GraphScreen* s) {
  const int other = gscr_integral_other_graph();
  const int code = other >= 0 ? gscr_integral_shade_between(index, other, s) : gscr_integral_shade(index, s);
  // The shading's refresh leaves the area; its value is printed over it.
  if (code == 0) gsolv_show_area(s, index, other);
  return code;
}

int gscr_integral_mixed(GraphScreen* s, GraphCursorDesc* desc) {
  GscrSelection chosen = {};
  const WrittenLetters kept;
  const int r = gscr_select_graph(s, &chosen, KEY_INTEGRAL_MIXED, KEY_INTEGRAL_MIXED, 0);
  if (r) return kept.restore(), r;
  g_gscr_integral_run = {};
  g_gscr_integral_run.variant = KEY_INTEGRAL_MIXED;
  g_gscr_integral_run.first = static_cast<int>(chosen.index1);
  g_gscr_integral_run.second = static_cast<int>(chosen.index2);
  return take_limits(s, desc, static_cast<int>(chosen.index1), static_cast<int>(chosen.sub1));
}

int gscr_integral_entry(GraphScreen* s, uint32_t code, GraphCursorDesc* desc) {
  // Only this level's sub-menus go: the screens that called this one keep
  // their levels.
  fkey_show_level_base();
  gscr_refresh_func_flags(s);
  if (code == KEY_INTEGRAL_MIXED) return gscr_integral_mixed(s, desc);
  if (code != KEY_GSOLVE_INTEGRAL && code != KEY_INTEGRAL_ROOT && code != KEY_INTEGRAL_INTSECT) return GLOOP_NOTHING;
  GscrSelection chosen = {};
  const WrittenLetters kept;
  if (const int r = gscr_select_graph(s, &chosen, code, static_cast<int32_t>(code), 0)) return kept.restore(), r;
  const int index = static_cast<int>(chosen.index1), sub = static_cast<int>(chosen.sub1);
  g_gscr_integral_run = {};
  g_gscr_integral_run.variant = code;
  g_gscr_integral_run.first = index;
  g_gscr_integral_run.second = -1;
  if (code != KEY_GSOLVE_INTEGRAL) {
    const int n = gscr_integral_limit_points(s, index, sub, code, g_gscr_integral_run.points, kGscrIntegralPoints);
    if (n < 2) kept.restore();
    if (n < 0) {
      g_gscr_integral_run = {};
      gscr_report_error(-n);
      return GLOOP_ERROR;
    }
    // Two points at least make an area.
    if (n < 2) {
      g_gscr_integral_run = {};
      return GLOOP_NOTHING;
    }
    g_gscr_integral_run.count = n;
  }
  return take_limits(s, desc, index, sub);
}
