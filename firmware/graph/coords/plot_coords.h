#pragma once
// World coordinates (stored reals) to pixel columns and rows of the graph
// area and back. Graph area in work-area pixels: columns 3..381 (3..189 for
// a half-width screen, flag 0x80 of the screen's flag word), rows 3..189;
// column 3 is Xmin, row 189 is Ymin. Every conversion of the graph engine,
// the axes, the cursor, the zoom box and the statistical graphs goes
// through these; nothing allocates.
#include <cstdint>

#include "firmware/graph/screen/graph_screen.h"
#include "firmware/number/stored/bcd_real.h"

// Out-of-area flags (0 = inside); X and Y results are ORed by the callers.
enum PlotOutFlag : uint16_t {
  PLOT_X_UNDEFINED = 0x2000,
  PLOT_Y_UNDEFINED = 0x1000,
  PLOT_LEFT = 0x0800,
  PLOT_RIGHT = 0x0400,
  PLOT_BELOW = 0x0200,
  PLOT_ABOVE = 0x0100,
};

constexpr int kPlotLeftColumn = 3;
constexpr int kPlotRightColumn = 381;
constexpr int kPlotHalfRightColumn = 189;
constexpr int kPlotTopRow = 3;
constexpr int kPlotBottomRow = 189;
constexpr int kPlotSteps = 378;      // pixel steps from Xmin to Xmax
constexpr int kPlotHalfSteps = 186;  // the same on a half-width screen
constexpr int kPlotRowSteps = 186;   // from Ymin to Ymax

// The nearest integer of a stored real, read from its packed digits: 0
// when it fits (out written), 1 or -1 for a positive or negative value of
// 1000 or more (out not written). The result is floor(value + 0.5); an
// error value counts as a positive overflow.
int graph_bcd_to_int(const BcdReal* value, int32_t* out);

// World to pixel: the flags above; the position is written unless the
// value was undefined or too far to count. Only flag 0x80 of `flags` is read.
uint16_t graph_x_to_col(const BcdReal* x, const PlotWindow* plot, int32_t* column, uint32_t flags);
uint16_t graph_y_to_row(const BcdReal* y, const PlotWindow* plot, int32_t* row);
// The same with one area width of slack on each side (columns -381..765, or
// -184..376 half width; rows -189..381), for clipping lines in pixels.
uint16_t graph_x_to_col_wide(const BcdReal* x, const PlotWindow* plot, int32_t* column, uint32_t flags);
uint16_t graph_y_to_row_wide(const BcdReal* y, const PlotWindow* plot, int32_t* row);

// Pixel to world. The last column gives Xmax itself; rows are not snapped.
void graph_col_to_world_x(int32_t column, const PlotWindow* plot, uint32_t flags, BcdReal* x);
void graph_row_to_world_y(int32_t row, const PlotWindow* plot, BcdReal* y);

// x = r cos(theta), y = r sin(theta) in the angle unit (0 Deg, 1 Rad, 2 Gra);
// each function value and each product tidied.
void graph_polar_to_xy(const BcdReal* r, const BcdReal* theta, uint16_t unit, BcdReal* x, BcdReal* y);
