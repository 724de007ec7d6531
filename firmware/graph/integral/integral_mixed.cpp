// The integral between two graphs (MIXED): the two graphs chosen, the
// limits taken on the first with the trace's limit phases.
#include "firmware/graph/integral/graph_integral.h"
#include "firmware/graph/run/graph_run.h"
#include "firmware/graph/select/graph_select.h"
#include "firmware/graph/trace/graph_trace.h"

// The variant is zero between runs, which makes gscr_integral_finish take its one-graph branch.
GscrIntegralRun g_gscr_integral_run = {};

int gscr_integral_finish(int index, GraphScreen* s) {
  const GscrIntegralRun run = g_gscr_integral_run;
  // A MIXED run shades the pair stored at its start and ignores `index`; the other variants shade
  // under `index` alone.
  if (run.variant == GTRACE_INTEGRAL_MIXED) return gscr_integral_shade_between(run.first, run.second, s);
  return gscr_integral_shade(index, s);
}

int gscr_integral_mixed(GraphScreen* s, GraphCursorDesc* desc) {
  GscrSelection chosen = {};
  const int r = gscr_select_graph(s, &chosen, GTRACE_INTEGRAL_MIXED, GTRACE_INTEGRAL_MIXED, 0);
  // Leaving here keeps the run as it was, because it is set only once both graphs are chosen.
  if (r) return r;
  g_gscr_integral_run = {GTRACE_INTEGRAL_MIXED, static_cast<int>(chosen.index1), static_cast<int>(chosen.index2)};
  int index = static_cast<int>(chosen.index1), sub = static_cast<int>(chosen.sub1);
  GscrTracePoint point = {};
  point.t = s->plot_window.tmin;
  graph_refresh_screen(s);
  const int result = gscr_trace_y(s, &index, &sub, GTRACE_LOWER_LIMIT, desc, &point);
  // Cleared only after the trace returns, because gscr_integral_finish reads the run when the
  // upper limit is taken.
  g_gscr_integral_run = {};
  return result;
}
