#pragma once
// The area of an integral on a graph between the screen's limits X1 and X2
// (ordered first), shaded under one graph or between two.
#include <cstdint>

#include "firmware/graph/cursor/gscr_cursor.h"
#include "firmware/graph/screen/graph_screen.h"

// 0 when drawn; -11 after an error box (-14 in Picture Plot).
int gscr_integral_shade(int index, GraphScreen* screen);
int gscr_integral_shade_between(int first, int second, GraphScreen* screen);

// The run that the limit phases end: the G-Solv code that started it
// (30247, or 30262-30264) and, for MIXED (30264), its two graphs.
struct GscrIntegralRun {
  uint32_t variant;
  int first, second;
};
extern GscrIntegralRun g_gscr_integral_run;
// The shading that EXE on the upper limit ends with: between the run's two
// graphs for MIXED, else under graph `index`.
int gscr_integral_finish(int index, GraphScreen* screen);
// MIXED: two graphs chosen, the limits picked on the first, the area
// between them shaded. The selection's or the trace's result.
int gscr_integral_mixed(GraphScreen* screen, GraphCursorDesc* description);
