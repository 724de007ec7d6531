#pragma once
// Where the trace of the statistical graphs finds its elements: how many a
// drawn graph has, the world point and pixel of element n, the element
// nearest to an x, and the curve types that trace by pixel column. Lists
// of the records are numbers of the current list file.
#include <cstdint>

#include "firmware/number/stored/bcd_real.h"

struct GraphScreen;

// The traced position: the world point and its pixel (-1, -1 when it
// cannot be placed on the graph area).
struct SgraphTracePoint {
  BcdReal x, y;
  int32_t column, row;
};

// 1 for the types traced by pixel column: 7 N-Dist and the regressions.
int sgraph_trace_is_curve(uint16_t type);
// The number of elements of the slot's graph (Bar: of series `series`).
uint32_t sgraph_trace_count(int slot, const uint8_t* cond, const uint8_t* extended, int series);
// The world point and pixel of element n (1-based) of a discrete graph, or
// of the curve at point->x for the curve types (row -1 when the curve
// cannot be placed there). 0, or the code of a failed read (4 an index
// beyond the elements, 25 a complex element); an element that is an error
// value answers 0 with that value in the point.
int sgraph_trace_point(int slot, const uint8_t* cond, const uint8_t* extended, int series, GraphScreen* screen,
                       uint32_t n, SgraphTracePoint* point);
// The element whose x lies nearest to x; ties keep the earlier one. 0 with
// *best, or the code of a failed read.
int sgraph_trace_nearest_point(int slot, const uint8_t* cond, const uint8_t* extended, int series, const BcdReal& x,
                               uint32_t* best);
// Names of the points of a box graph: 1-5 minX, Q1, Med, Q3, maxX; 0 for
// an outlier. `n` counts as in sgraph_trace_point.
int sgraph_trace_box_point_name(int slot, uint16_t type, uint32_t n);
// Half the stored histogram Width: the middle of a Hist or Broken bar
// lies this far right of its x.
BcdReal sgraph_hist_half_width();
// The pixel of a world point on the graph area: false (both -1) when it
// cannot be placed or lies off the area.
bool sgraph_trace_pixel(GraphScreen* screen, const BcdReal& x, const BcdReal& y, int32_t* column, int32_t* row);

// The Pie chart's value list: the selected row moved up or down by one
// over count rows (UP on row 1 goes to the last row, DOWN on the last to
// row 1); the first of the nine visible rows follows the selection.
constexpr uint32_t kPieVisibleRows = 9;
void sgraph_trace_pie_move(uint32_t* row, uint32_t* first, uint32_t count, bool up);
