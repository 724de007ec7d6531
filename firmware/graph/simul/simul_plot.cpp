// The table-plot pass: row i of every plot's table before row i + 1; a
// plot with fewer rows takes its later points as undefined.
#include <algorithm>

#include "firmware/graph/coords/plot_coords.h"
#include "firmware/graph/simul/graph_simul.h"
#include "firmware/graph/simul/simul_graphs.h"
#include "registry/error_codes.h"

namespace {
int run(std::vector<SimulGraph>& graphs, uint32_t rows) {
  for (uint32_t i = 1; i <= rows; ++i) {
    if (i >= 2 && graph_table_plot_pause()) return ERR_BREAK;
    for (SimulGraph& g : graphs) {
      simul_pen_in(g);
      int e = 0;
      if (i > g.st.d.entry->rows)
        graph_drawing_undefined(&g.st.d);
      else
        e = graph_table_plot_point(&g.st.d, i);
      simul_pen_out(g);
      if (e) return e;
    }
  }
  return 0;
}
}  // namespace

int graph_draw_simul_plot(GraphScreen* s) {
  std::vector<SimulGraph> graphs;
  if (const int e = simul_collect(s, SimulKind::plot, &graphs)) return e;
  if (graphs.empty()) return 0;
  uint32_t rows = 0;
  for (SimulGraph& g : graphs) {
    rows = std::max(rows, g.st.d.entry->rows);
    g.st.d.rec[g.st.d.slot] = GraphPointRec{0, 0, static_cast<int16_t>(PLOT_X_UNDEFINED), 0, 0};
  }
  int r = simul_share(&graphs, rows);
  if (r == 0) r = run(graphs, rows);
  simul_join_pieces(&graphs);
  return r;
}
