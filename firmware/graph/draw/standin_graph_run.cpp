// STAND-IN for the graph drawing run's services (see the header). Delete
// with the header when the drawing run lands.
#include "firmware/graph/draw/standin_graph_run.h"

void graph_auto_track_point(const BcdReal*, const BcdReal*, uint32_t, GraphScreen*) {}
void graph_refresh_screen(GraphScreen*) {}
void graph_show_formula(GraphScreen*, int, int, int) {}
