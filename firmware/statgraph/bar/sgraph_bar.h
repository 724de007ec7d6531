#pragma once
// The Bar graph (graph type 31): up to three data series side by side over
// numbered categories, category i showing element i of each series. Series
// n draws from its own offset; category i's bar covers [offset + (i-1)
// step, that + width], its label slot [0.25 + (i-1) step, 0.25 + i step]:
//   one series       offset 0.4            width 0.7  step 1.0
//   two or three     offsets 0.4, 0.9, 1.4  width 0.3  step 1.6
#include <cstdint>

#include "firmware/number/stored/bcd_real.h"

struct GraphScreen;

constexpr int kBarSeriesMax = 3;
// Fields of the Bar graph's extended record.
constexpr int kBarSource = 0;     // 1 spreadsheet cells
constexpr int kBarDirection = 1;  // 0 vertical bars, any other horizontal
constexpr int kBarData = 2;       // words at 2, 4, 6: the series' lists, 0 none

// The category geometry of a graph with `series` series drawn.
struct BarGeometry {
  BcdReal offset[kBarSeriesMax], width, step;
};
BarGeometry sgraph_bar_geometry(int series);

// Axes, bars, axes again and the category labels: 0, or the bars' code
// (30 without any series, 1 on break, 4, 22 or 25); the slot only finds a
// spreadsheet graph's label range.
int sgraph_plot_bar(int slot, const uint8_t* cond, const uint8_t* extended, GraphScreen* screen);
void sgraph_bar_axes(const uint8_t* extended, GraphScreen* screen);
// Tick marks of the Y (X) values at a pixel column (row).
void sgraph_bar_ticks_y(GraphScreen* screen, int32_t column);
void sgraph_bar_ticks_x(GraphScreen* screen, int32_t row);
// 1 when Xmax < Xmin (Ymax < Ymin).
int sgraph_x_reversed(const GraphScreen* screen);
int sgraph_y_reversed(const GraphScreen* screen);

// The bars of every series: 0 or the first failure.
int sgraph_bar_draw_series(GraphScreen* screen, const uint8_t* extended);
// The lists of series 1-3 (0 none) and how many there are.
int sgraph_bar_series_lists(const uint8_t* extended, uint8_t* lists);
// The one colour of series `index` (0-2): 0 when its bars differ; an empty
// linked list leaves *colour as it is.
void sgraph_bar_series_colour(const uint8_t* extended, int index, uint8_t* colour);
// The signed pixel distance from world a to world b along the axis, the
// positions clamped to the graph area.
int32_t sgraph_x_span_pixels(GraphScreen* screen, const BcdReal& a, const BcdReal& b);
int32_t sgraph_y_span_pixels(GraphScreen* screen, const BcdReal& a, const BcdReal& b);
// The row of world y, above the area row 3 and below it row 189.
int32_t sgraph_y_area_row(GraphScreen* screen, const BcdReal& y);

// The category labels: 30 when the graph has no series, else 0.
int sgraph_bar_labels(int slot, GraphScreen* screen, const uint8_t* extended);
// The first category whose label slot reaches axis_min, with the slot's
// start, the step, the bar width and the category count; count + 1 when
// none does, 0 when the graph has no series.
uint32_t sgraph_bar_first_label(const uint8_t* extended, const BcdReal& axis_min, BcdReal* start, BcdReal* step,
                                BcdReal* width, uint32_t* count);

// The centre of category i's bar of series 1-3: 1, or 0 when i passes the
// series' length.
int sgraph_bar_centre(int series, const uint8_t* extended, uint32_t i, BcdReal* out);
// The trace line of a bar at the foot of the screen: its category, "f="
// in the colour and the value.
void sgraph_bar_trace_text(const uint8_t* extended, uint32_t i, const BcdReal& value, uint8_t colour);
// Element i of series 1-3 (another number reads series 1), as
// sgraph_list_element answers.
int sgraph_bar_element(const uint8_t* extended, int series, uint32_t i, BcdReal* out);
// The next (direction not 0) or previous series that has a list, cycling
// 1-3; 1 when current is above 3 or only one series exists.
int sgraph_bar_next_series(int current, int direction, const uint8_t* extended);
// The pixel of the middle bar (n/2 + 1) of a series: 0 with both -1 when
// it lies outside the area, or the code of reading it (outputs untouched),
// 4 when the series has no such category.
int sgraph_bar_trace_start(int series, const uint8_t* extended, GraphScreen* screen, int32_t* column, int32_t* row);
