#pragma once
// Drawing all graphs of the table together ("Simul Graph"): every step (a
// column, a row, a table row, a T value) is taken by each graph of the
// current kind in table order before the next step. Four passes, each over
// the entries of one kind: Y-based, X-based, table plots, parametric and
// polar. Results are 0 or the first nonzero result of a pass: 4 when a
// graph's share of the point pool does not fit, the stopping evaluation
// errors, 1 after a break in the table-plot pass.
#include "firmware/graph/screen/graph_screen.h"

int graph_draw_simul(GraphScreen* screen);
int graph_draw_simul_y(GraphScreen* screen);
int graph_draw_simul_x(GraphScreen* screen);
int graph_draw_simul_plot(GraphScreen* screen);
int graph_draw_simul_param(GraphScreen* screen);
