#pragma once
// The scale numbers along the axes: one list of labels for the X axis and
// one for the Y axis, which labels fit, which would collide near the
// origin, the two end labels of a crowded list, and their drawing in the
// small outlined font; and the automatic scale spacing of a window.
// Positions and rows are work-area pixels (x 0..383, y 0..191). Labels go
// into a 4-bit graph layer, or onto the screen when the layer is null.
#include <cstdint>

#include "firmware/graph/screen/graph_screen.h"
#include "firmware/number/stored/bcd_real.h"

struct AxisLabel {
  int32_t position;  // the centre x (X axis) or the row (Y axis); 0 ends a list
  char text[12];     // CalcString with its 0
};
static_assert(sizeof(AxisLabel) == 16);

constexpr int kAxisLabelsX = 384;
constexpr int kAxisLabelsY = 192;
// Lists after the clash resolution keep at most this many labels.
constexpr int kAxisLabelsKeptX = 24;
constexpr int kAxisLabelsKeptY = 12;

// Screen-flag bits: a split screen, and with both its right-hand graph.
constexpr uint32_t kLabelSplit = 0x80;
constexpr uint32_t kLabelRightGraph = 0xC0;
// Label modes that relax the collision test and the end-label scans.
constexpr int kLabelModeKeepLeft = 0x400;
constexpr int kLabelModeKeepRight = 0x800;

// The width of a text in the small font (a glyph without width counts 8).
int graph_label_width(const char* text);
// True when previous is 0 or position - previous is at least width + 5.
bool graph_label_fits(const char* text, int32_t position, int32_t previous);
// The widest text of a list.
int graph_labels_max_width(const AxisLabel* list);
// Appends a label (the text cut to 11 bytes on a character edge); false
// when the list of `capacity` entries is full.
bool graph_labels_append(AxisLabel* list, int capacity, int32_t position, const char* text);
int graph_labels_count(const AxisLabel* list, int capacity);

void graph_draw_x_labels(uint8_t* layer, const AxisLabel* list, int32_t y, int colour, uint32_t flags, int32_t axis_x,
                         int mode);
void graph_draw_y_labels(uint8_t* layer, const AxisLabel* list, int32_t axis_x, int colour, int32_t axis_row,
                         uint32_t flags, int mode_a, int mode_b);
void graph_resolve_label_clash(AxisLabel* y_list, AxisLabel* x_list, int32_t axis_x, int32_t axis_row, int count);
void graph_x_labels_ends(AxisLabel* list, uint32_t flags, int32_t axis_x, int mode);
void graph_y_labels_ends(AxisLabel* list, int32_t axis_x, int32_t axis_row, uint32_t flags, int mode);

// Xscl and Yscl from the widths of "VWIN", into the plot window and "VWIN"
// written back: 0, or the code of a failed read or write.
int graph_auto_scale(PlotWindow* plot);
// A scale spacing of 1, 2 or 5 times a power of ten for a positive width.
BcdReal graph_nice_scale(const BcdReal& width);

// Text into a layer: the small font with a white outline (one pixel right
// and down) under the text in `colour`, or the medium font in a print mode.
void graph_layer_print_outlined(uint8_t* layer, int32_t x, int32_t y, const char* text, int colour);
void graph_layer_print_medium(uint8_t* layer, int32_t x, int32_t y, const char* text, int mode, int colour);
