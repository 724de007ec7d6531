#pragma once
// The point graphs Scatter (type 1), xyLine (2) and NPPlot (3): their data
// prepared into the slot's work lists, their plotters, and the label
// colours of the point and distribution graphs. `cond` and `extended` are
// the slot's records (extended may be null: colour link off, no Auto).
#include <cstdint>

#include "firmware/number/stored/bcd_real.h"

struct GraphScreen;

// STAT(10s+5) and STAT(10s+6) from XList and YList, points of frequency 0
// left out. 0; 3 a negative frequency; 4 a list that cannot be made or
// read; 4 (creation code 48) or 22 when a work list's companion cannot be
// made (these delete the slot's lists); the creation's own code when
// XList's or YList's companion cannot be made (the lists stay).
int sgraph_prepare_points(int slot, const uint8_t* cond, const uint8_t* extended);
// STAT(10s) the sorted data of XList, STAT(10s+1) their normal scores,
// with exact forms off: 0, 77 an empty XList, or the computation's code
// (the slot's lists are then deleted).
int sgraph_prepare_npplot(int slot, const uint8_t* cond);
// Minimum (modes 0, 10) or maximum (1, 11) of STAT(10s) (0, 1) or
// STAT(10s+1) (10, 11): 0, 1 on break, 77 an empty STAT(10s), or a read
// code.
int sgraph_slot_list_extreme(int slot, BcdReal* out, int mode);

int sgraph_plot_scatter(int slot, const uint8_t* cond, const uint8_t* extended, GraphScreen* screen);
int sgraph_draw_scatter_marks(int slot, const uint8_t* cond, const uint8_t* extended, GraphScreen* screen);
int sgraph_plot_xyline(int slot, const uint8_t* cond, const uint8_t* extended, GraphScreen* screen);
int sgraph_plot_npplot(int slot, const uint8_t* cond, const uint8_t* extended, GraphScreen* screen);

// The label colour (a palette index, or 253 Auto) of types 1, 2 and the
// regressions, and of types 3, 4, 7 and 8: 0; 1 when the parts of the
// graph differ (colour 0); 77 empty lists; or a list-layer code.
constexpr uint8_t kLabelColourAuto = 253;
int sgraph_label_colour_xy(int slot, const uint8_t* cond, const uint8_t* extended, uint8_t* colour);
int sgraph_label_colour_data(int slot, const uint8_t* cond, const uint8_t* extended, uint8_t* colour);
