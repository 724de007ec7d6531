#pragma once
// How a GeoGraph paints itself: the window handed to the canvas, the axes
// with their ticks and value labels, scale lines, dot and line grids, and
// the trace marker with its coordinate or equation label. Axes, ticks and
// scale lines are black (palette 0), grids cyan (palette 3). A tick is three
// pixels long across its axis, whatever the two scales of the canvas.
#include <cstdint>

#include "firmware/geometry/numerics/draw/geo_draw_context.h"
#include "firmware/geometry/numerics/graph/geo_graph.h"
#include "firmware/geometry/numerics/number/geo_number.h"

// Ticks and labels one run may draw: more cannot be told apart on a screen
// of 384 pixels, and a step far below the window's size never hangs.
constexpr int32_t kGeoMostTicks = 1000;
// Grid columns; no grid when the window is wider.
constexpr int32_t kGeoGridColumns = 25;
// Values a tick log keeps per kind (it counts them all).
constexpr int32_t kGeoTickLogSize = 32;

// What draw_ticks did, for checks: the tick values and the labelled values
// of each axis (0 y, 1 x), in drawing order.
struct GeoTickLog {
  int32_t ticks[2];
  int32_t labels[2];
  BcdWork tick_values[2][kGeoTickLogSize];
  BcdWork label_values[2][kGeoTickLogSize];
};

// The graph's ranges made non-degenerate and fitted to the canvas (one
// scale with window_fit_mode, else each axis its own), then read back.
void geo_graph_apply_window(GeoGraph* graph, GeoDrawContext& canvas);
// Both axes in one-pixel lines (the pen width becomes 1), then the ticks.
void geo_graph_draw_axes(GeoGraph* graph, GeoDrawContext& canvas);
// Ticks of the y axis, then the x axis; with end_labels the outermost ones
// labelled. The origin and the window's edges get no tick.
void geo_graph_draw_ticks(GeoGraph* graph, GeoDrawContext& canvas, GeoTickLog* log = nullptr);
// A full-length line at every tick position, each labelled with end_labels.
void geo_graph_draw_scale_lines(GeoGraph* graph, GeoDrawContext& canvas);
// Grid points (style 2 when the window is under 8 steps wide, else 1) or
// lines at the multiples of grid_step; none for more than 25 columns.
void geo_graph_draw_dot_grid(GeoGraph* graph, GeoDrawContext& canvas);
void geo_graph_draw_line_grid(GeoGraph* graph, GeoDrawContext& canvas);

// Value labels: the value rounded to 4 digits, right-aligned at (anchor x,
// value) or centred under (value, anchor y); drawn only when the whole box
// lies in the canvas's pixel window. The box drawn or refused is returned.
CPRect geo_graph_label_y_tick(GeoDrawContext& canvas, const BcdWork& value, const BcdWork& anchor_x);
CPRect geo_graph_label_x_tick(GeoDrawContext& canvas, const BcdWork& value, const BcdWork& anchor_y);
// A label's text: the value (rounded to `digits` when finite) in the short
// number format, tidied. Returns the buffer (kGeoNumTextSize bytes).
char* geo_graph_value_text(char* buffer, const BcdWork& value, int32_t digits);
// Drops the point before the exponent mark, the exponent's plus sign and a
// leading zero of a two-digit exponent; texts without the mark stay.
void geo_label_tidy(char* text);

// The marker as a point with its coordinates, or as the tangent at its
// parameter with the tangent's equation.
void geo_graph_draw_point_marker(GeoGraph* graph, GeoDrawContext& canvas, int32_t parts);
void geo_graph_draw_tangent_marker(GeoGraph* graph, GeoDrawContext& canvas, int32_t parts);
// "(x,y)" of the marker point, 3 digits each. Buffer of kGeoMarkerTextSize.
constexpr size_t kGeoMarkerTextSize = 3 * kGeoNumTextSize + 8;
char* geo_graph_marker_text(const GeoGraph* graph, char* buffer);
// aX+bY+c with 4 digits each; coefficients under 1E-4 in size are 0.
char* geo_graph_line_text(const BcdWork& a, const BcdWork& b, const BcdWork& c, char* buffer);
// The box of a marker label of width w at pixel (px, py) in position code
// 0-7 (above, right, below, left, upper left, upper right, lower left,
// lower right).
CPRect geo_marker_label_box(int32_t code, int32_t px, int32_t py, int32_t w);
