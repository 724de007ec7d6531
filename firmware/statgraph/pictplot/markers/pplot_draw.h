#pragma once
// Picture Plot's points drawn as markers into the overlay planes of the
// running state: one graph, or the two halves of a split time layout (the
// left graph with the graph view's flags word 0x80, the right time graph
// with exactly 0xC0, its columns moved right by 192).
#include "firmware/statgraph/pictplot/items/pplot_state.h"

// Flags word bits of the graph view.
constexpr uint32_t kPplotHalfWidth = 0x80;
constexpr uint32_t kPplotRightHalf = 0x40;
constexpr uint32_t kPplotRightGraph = kPplotHalfWidth | kPplotRightHalf;

// The markers of points 1..min(count, limit), later ones over earlier
// ones, into the plane of the current layer (made transparent first unless
// the right half is drawn). Nothing without points.
void pplot_draw_markers(PictPlotState& state);
// One marker of the Plot Type shape centred on (column, row), clipped to
// the graph area of the half being drawn. Nothing without points.
void pplot_draw_marker(PictPlotState& state, int column, int row, int colour);
// The right graph's view values of layouts 1 and 2 from the time axis and
// the value-axis source; other layouts change nothing.
void pplot_set_time_window(PictPlotState& state);
// Sets point `point` apart (mark 1) or not (0) and draws the markers again:
// one graph, or both halves of a split layout.
void pplot_show_trace_point(int point, int mark);
