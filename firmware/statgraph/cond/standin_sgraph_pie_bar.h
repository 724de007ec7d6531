#pragma once
// STAND-IN for the Pie chart and the Bar graph plotter (owner: the pie and
// bar modules of the statistical graphs, still to come): the Pie
// preparation answers 0 and the plotters draw nothing. Delete this pair
// when they land and switch the plotter table and the view window to them.
#include <cstdint>

struct GraphScreen;

int sgraph_pie_prepare(int slot, const uint8_t* cond, const uint8_t* extended);
int sgraph_draw_pie(int slot, const uint8_t* cond, const uint8_t* extended, GraphScreen* screen);
int sgraph_pie_companion(int slot, const uint8_t* cond, const uint8_t* extended, GraphScreen* screen);
int sgraph_pie_legend(int slot, const uint8_t* cond, const uint8_t* extended, GraphScreen* screen);
int sgraph_plot_bar(int slot, const uint8_t* cond, const uint8_t* extended, GraphScreen* screen);
