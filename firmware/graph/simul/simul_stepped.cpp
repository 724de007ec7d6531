// The Y-based and X-based passes: one column (row) after the other, each
// taken by every graph of the kind. The step comes from the table's first
// entry (1 for an integral, 6 for the plain style at high speed, else 3);
// a step whose strict flags change is always refined.
#include <algorithm>

#include "firmware/graph/simul/graph_simul.h"
#include "firmware/graph/simul/simul_graphs.h"

namespace {
constexpr int32_t kStepUsual = 3, kStepPlain = 6, kStepIntegral = 1;
constexpr int kRefinedSteps = 3;

GraphStepping stepping(const GraphScreen* s, bool by_column) {
  const GraphFuncTableEntry& head = graph_func_table(s)[0];
  GraphStepping how = by_column ? graph_y_stepping(s, &head) : graph_x_stepping(s);
  how.high_speed = true;
  if (by_column)
    how.step = (head.type & GFT_INTEGRAL) ? kStepIntegral : how.step == kStepPlain ? kStepPlain : kStepUsual;
  // A refined step recomputes no column before its own.
  how.refined = std::min(kRefinedSteps, static_cast<int>(how.step < 0 ? -how.step : how.step));
  return how;
}

uint32_t positions(const GraphStepping& how) {
  uint32_t n = 1;
  for (int32_t at = how.start; !how.ended(at); at += how.step) ++n;
  return n;
}

int run(GraphScreen* s, std::vector<SimulGraph>& graphs, const GraphStepping& how) {
  const uint8_t count = s->inequality_count;
  int32_t at = how.start;
  for (bool first = true;; first = false) {
    // Each inequality counts at every step as it does where it starts.
    s->inequality_count = count;
    for (SimulGraph& g : graphs) {
      if (g.st.d.entry->type & 0x80) graph_ineq_count_next(s, g.st.d.entry);
      simul_pen_in(g);
      const int e = first ? g.st.first(at) : g.st.next(at);
      simul_pen_out(g);
      if (e) return e;
    }
    if (how.ended(at)) return 0;
    at += how.step;
  }
}

int pass(GraphScreen* s, bool by_column) {
  std::vector<SimulGraph> graphs;
  if (const int e = simul_collect(s, by_column ? SimulKind::y : SimulKind::x, &graphs)) return e;
  if (graphs.empty()) return 0;
  const GraphStepping how = stepping(s, by_column);
  for (SimulGraph& g : graphs) g.st.how = how;
  int r = simul_share(&graphs, 2 * positions(how) + 2);
  if (r == 0) r = run(s, graphs, how);
  simul_join_pieces(&graphs);
  return r;
}
}  // namespace

int graph_draw_simul_y(GraphScreen* s) { return pass(s, true); }
int graph_draw_simul_x(GraphScreen* s) { return pass(s, false); }
