// What the statistical graph engine asks of graphing and the calculation
// functions, bound to their owners.
#include "firmware/graph/glue/statgraph_services.h"

#include "firmware/calc/list_aggregates.h"
#include "firmware/graph/coords/plot_coords.h"
#include "firmware/graph/run/graph_run.h"
#include "firmware/graph/screen/graph_screen.h"
#include "firmware/statgraph/services/sgraph_services.h"
#include "firmware/statgraph/services/sgraph_view_services.h"

namespace {
// A null freq selects the statistics without frequencies. The output needs room for kOneVarValues
// values, laid out in the order of the array below: n, mean, sum, sum of squares, sigma, s.
int one_var(const CalcValue* list, const CalcValue* freq, CalcValue* out) {
  OneVarStats s;
  const int ok = freq ? list_stddev_freq_real(list, freq, &s) : list_stddev_real(list, &s);
  const CalcValue* values[kOneVarValues] = {&s.n, &s.mean, &s.sum, &s.sum_sq, &s.sigma, &s.s};
  for (int k = 0; k < kOneVarValues; ++k) out[k] = *values[k];
  return ok;
}

void median(const CalcValue* list, const CalcValue* freq, CalcValue* out) {
  if (freq)
    list_median_freq(list, freq, out);
  else
    list_median(list, out);
}

// Adds bits to the flags word and clears none, while the Picture Plot service of the same name
// replaces the whole word.
void set_flags(GraphScreen* screen, uint32_t bits) { screen->flags |= bits; }

void col_to_x(GraphScreen* screen, int32_t column, BcdReal* x) {
  graph_col_to_world_x(column, &screen->plot_window, screen->flags, x);
}

uint16_t y_to_row(GraphScreen* screen, const BcdReal* y, int32_t* row) {
  return graph_y_to_row(y, &screen->plot_window, row);
}

// The Bar graph's axes read the screen's window.
void view_of(const GraphScreen* screen, SgraphView* v) {
  // Copies eight of the window's values in the order of SgraphView's fields; a later change of the
  // window shows only after another call.
  const PlotWindow& w = screen->plot_window;
  *v = {w.xmin, w.xmax, w.xscl, w.xdot, w.ymin, w.ymax, w.yscl, w.ydot};
}
}  // namespace

// Also runs the installers of the plotters and of Picture Plot, so neither needs a call of its
// own.
void graph_install_statgraph_services() {
  sgraph_install_services({one_var, median, graph_refresh_screen, set_flags, col_to_x, y_to_row});
  graph_install_statgraph_plot_services();
  graph_install_pplot_screen_services();
  sgraph_install_view_reader(view_of);
}
