#pragma once
// The area of an integral on a graph between the screen's limits X1 and X2
// (ordered first), shaded under one graph or between two.
#include "firmware/graph/screen/graph_screen.h"

// 0 when drawn; -11 after an error box (-14 in Picture Plot).
int gscr_integral_shade(int index, GraphScreen* screen);
int gscr_integral_shade_between(int first, int second, GraphScreen* screen);
