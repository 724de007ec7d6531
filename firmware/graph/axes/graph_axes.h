#pragma once
// The frame of reference of a graph screen, drawn into its layers before
// the graphs: the grid, the axes through the origin, their scale marks,
// the axis names and the scale numbers.
#include <cstdint>

#include "firmware/graph/screen/graph_screen.h"
#include "firmware/number/stored/bcd_real.h"

// Grid modes: 0 none, 1 points, 2 lines. Axes modes: 0 axes with marks,
// 1 no axes, 2 axes with marks and scale numbers.
enum GraphGridMode : int { GGRID_NONE = 0, GGRID_POINTS = 1, GGRID_LINES = 2 };
enum GraphAxesMode : int { GAXES_MARKS = 0, GAXES_OFF = 1, GAXES_SCALE = 2 };

// 0, 1 after a break (what was drawn stays), or the error of the
// automatic scale.
int graph_draw_axes(GraphScreen* screen, int grid_mode, int axes_mode, uint32_t flags);
// The layer the axes of the running application go into.
uint8_t* graph_axes_layer(const GraphScreen* screen);
// One scale value of an axis and its column (X) or row (Y).
struct GraphScaleValue {
  BcdReal value;
  int32_t pixel;
};
// The scale values of one axis inside the graph area in drawing order, at
// most `capacity` (a scale finer than a pixel stops there). A zero or
// error scale gives none.
int graph_scale_columns(const PlotWindow* plot, uint32_t flags, GraphScaleValue* out, int capacity);
int graph_scale_rows(const PlotWindow* plot, uint32_t flags, GraphScaleValue* out, int capacity);
