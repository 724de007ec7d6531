// The parametric and polar pass: T (theta) from the working Tmin by the
// pitch to the working Tmax, each value taken by every graph, with a last
// value at Tmax when the steps fall short of it. A value outside a graph's
// own range leaves that graph undefined there without evaluating.
#include "firmware/graph/coords/plot_coords.h"
#include "firmware/graph/coords/plot_real.h"
#include "firmware/graph/eval/graph_eval.h"
#include "firmware/graph/simul/graph_simul.h"
#include "firmware/graph/simul/simul_graphs.h"

namespace {
using namespace plot_real;
// The whole pitches from the working Tmin to the working Tmax; false when
// there are none to draw (a negative count, 32,767 or more, no number).
bool steps_of(const PlotWindow& p, int32_t* steps) {
  bool negative = false;
  return graph_param_steps(p.tmin_work, p.tmax_work, p.tpitch, steps, &negative) && !negative;
}

int step(GraphScreen* s, std::vector<SimulGraph>& graphs, const R& t) {
  for (SimulGraph& g : graphs) {
    simul_pen_in(g);
    int e = 0;
    if (graph_param_in_domain(&t, s, g.st.d.entry) != 0)
      graph_drawing_undefined(&g.st.d);
    else
      e = graph_param_point(&g.st.d, t);
    simul_pen_out(g);
    if (e) return e;
  }
  return 0;
}

int run(GraphScreen* s, std::vector<SimulGraph>& graphs, int32_t n) {
  const PlotWindow& p = s->plot_window;
  R t = p.tmin_work;
  for (int32_t i = 0; i <= n; ++i) {
    t = op(p.tmin_work, kAdd, op(integer(i), kMul, p.tpitch));
    if (const int e = step(s, graphs, t)) return e;
  }
  const bool short_of_end = holds(t, holds(p.tpitch, kLess, zero()) ? kGreater : kLess, p.tmax_work);
  return short_of_end ? step(s, graphs, p.tmax_work) : 0;
}

// n + 3 records a graph, fewer when all of them would not fit.
uint32_t share_of(const std::vector<SimulGraph>& graphs, int32_t n) {
  const uint64_t wanted = static_cast<uint64_t>(n) + 3;
  uint64_t extra = 0, recording = 0;
  for (const SimulGraph& g : graphs) {
    if (!g.st.d.recording) continue;
    ++recording;
    if (graph_entry_graphs(*g.st.d.entry) > 1) ++extra;
  }
  const uint64_t free = simul_free_records();
  if (recording == 0 || wanted * recording + extra <= free) return static_cast<uint32_t>(wanted);
  return free > extra ? static_cast<uint32_t>((free - extra) / recording) : 0;
}
}  // namespace

int graph_draw_simul_param(GraphScreen* s) {
  std::vector<SimulGraph> graphs;
  if (const int e = simul_collect(s, SimulKind::param, &graphs)) return e;
  int32_t n = 0;
  if (graphs.empty() || !steps_of(s->plot_window, &n)) return 0;
  for (SimulGraph& g : graphs)
    g.st.d.rec[g.st.d.slot] = GraphPointRec{0, 0, static_cast<int16_t>(PLOT_X_UNDEFINED), 0, 0};
  int r = simul_share(&graphs, share_of(graphs, n));
  if (r == 0) r = run(s, graphs, n);
  simul_join_pieces(&graphs);
  return r;
}
