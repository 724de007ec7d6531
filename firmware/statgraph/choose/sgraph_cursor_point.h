#pragma once
// The characteristic point of each statistical graph type, where the graph
// choice puts its cursor.
#include <cstdint>

struct GraphScreen;

// The pixel of the cursor point of the slot's graph (cond its record):
// Scatter and xyLine the middle data point (count / 2 + 1), NPPlot, Hist
// and Broken the middle element of the work lists (the middle of the bar
// for Hist and Broken), the box graphs their median at row 15 s, N-Dist
// its mean, the regressions the curve at column 192. 0, or the code of a
// failed read; column and row are -1 when the point cannot be placed.
int sgraph_graph_cursor_point(const uint8_t* cond, GraphScreen* screen, int slot, int32_t* column, int32_t* row);
// The pixel of the middle bar of a Bar graph's series 1-3, likewise.
int sgraph_bar_cursor_point(const uint8_t* extended, GraphScreen* screen, int series, int32_t* column, int32_t* row);
// The row at which the choice shows the cursor of a box graph: three times
// the returned row, the row 45 s of the slot's box.
constexpr int kBoxCursorRowFactor = 3;
