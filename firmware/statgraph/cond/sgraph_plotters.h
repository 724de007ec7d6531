#pragma once
// The per-type plotters that the graph dispatch calls, and the label colours
// of the point and distribution graphs, as one table of functions. Each
// plotter gets the slot, the slot's condition record and extended record
// (null when the caller has none) and the graph screen, and answers 0 or
// the code that stops the drawing of the remaining slots.
#include <cstdint>

struct GraphScreen;

using SgraphPlotter = int (*)(int slot, const uint8_t* cond, const uint8_t* extended, GraphScreen* screen);
// 0 with the colour in *colour; other answers leave the label colour as it is.
using SgraphLabelColour = int (*)(int slot, const uint8_t* cond, const uint8_t* extended, uint8_t* colour);

struct SgraphPlotters {
  SgraphPlotter scatter, xyline, npplot, hist, medbox, medbox_outliers, curve, broken;
  SgraphPlotter pie, pie_companion, pie_legend, bar;
  SgraphLabelColour label_colour_xy, label_colour_data;
};
// The table in use (the drawing modules fill it; tests may swap entries).
extern SgraphPlotters g_sgraph_plotters;
