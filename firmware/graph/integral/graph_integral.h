#pragma once
// The area of an integral on a graph between the screen's limits X1 and X2
// (ordered first), shaded under one graph or between two.
#include <cstdint>

#include "firmware/graph/cursor/gscr_cursor.h"
#include "firmware/graph/screen/graph_screen.h"
#include "firmware/number/stored/bcd_real.h"

// 0 when drawn; -11 after an error box (-14 in Picture Plot).
int gscr_integral_shade(int index, GraphScreen* screen);
int gscr_integral_shade_between(int first, int second, GraphScreen* screen);

// The run that the limit phases end: the G-Solv code that started it
// (30247, or 30262-30264), its graph (for MIXED the two) and, for ROOT and
// ISECT, the points offered as limits, ascending.
constexpr int kGscrIntegralPoints = 64;
struct GscrIntegralRun {
  uint32_t variant;
  int first, second;
  int count;
  BcdReal points[kGscrIntegralPoints];
};
extern GscrIntegralRun g_gscr_integral_run;
// The second graph of a MIXED run with two graphs, else -1.
int gscr_integral_other_graph();
// The shading that EXE on the upper limit ends with: between the run's two
// graphs for MIXED (when there are two), else under graph `index`; then
// the area's value printed under it.
int gscr_integral_finish(int index, GraphScreen* screen);

// The integral commands of G-Solv: 30247 (limits anywhere on the graph),
// 30262 ROOT and 30263 ISECT (limits on the roots of the graph, or on its
// crossings with the other Y= graphs), 30264 MIXED (the area between two
// graphs). The graph is chosen first. The trace's result; -6 when no graph
// can be chosen or fewer than two points offer themselves; -11 after an
// error box.
int gscr_integral_entry(GraphScreen* screen, uint32_t code, GraphCursorDesc* description);
// MIXED: two graphs chosen, the limits picked on the first, the area
// between them shaded. The selection's or the trace's result.
int gscr_integral_mixed(GraphScreen* screen, GraphCursorDesc* description);

// The crossings of graph `index` (element `sub`) with the x-axis (ROOT) or
// with the other Y= graphs of the table (ISECT) over the window's columns,
// ascending, at most `room`; their number, or minus the stopping code of
// an evaluation.
int gscr_integral_limit_points(GraphScreen* screen, int index, int sub, uint32_t variant, BcdReal* points, int room);
