#pragma once
// STAND-IN for the graph drawing run's services until the run is in the
// tree: the AUTO tracking ignores its point, and the label mode's refresh
// and formula line draw nothing. Delete this file and its .cpp when the
// drawing run lands, and include its header instead.
#include <cstdint>

#include "firmware/graph/screen/graph_screen.h"
#include "firmware/number/stored/bcd_real.h"

// Widens the AUTO extremes by one evaluated point.
void graph_auto_track_point(const BcdReal* x, const BcdReal* y, uint32_t flags, GraphScreen* screen);
// Shows the composed graph screen again.
void graph_refresh_screen(GraphScreen* screen);
// The formula line of one table entry on a text row.
void graph_show_formula(GraphScreen* screen, int entry, int text_row, int wide);
