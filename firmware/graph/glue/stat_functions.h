#pragma once
// The graph functions selected for statistics (selector 8) on top of a
// statistical graph: drawn, or a point picked on one of them with the
// trace. The screen's own table is put back on every return.
#include <cstdint>

#include "firmware/graph/screen/graph_screen.h"
#include "firmware/number/stored/bcd_real.h"

constexpr int kGraphSelStatistics = 8;

// 0, 71 ("No item is selected") or the drawing run's result.
int graph_draw_stat_functions(GraphScreen* screen);
// The trace on the first eligible function (UP: the graph before it) from
// x, which gets the point's X: -24 (UP) or -25 when no graph can be
// picked; the trace's result mapped: 0 -30, -1 -22, -2 -21, -11 -23,
// -14 -27, 42 -24, 43 -25, others as they are.
int graph_stat_point_pick(uint32_t key, GraphScreen* screen, BcdReal* x);
