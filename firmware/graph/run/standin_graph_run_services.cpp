// STAND-IN: see the header; every service reports that nothing happened.
#include "firmware/graph/run/standin_graph_run_services.h"

int gscr_pict_recall(int) { return 1; }
int gscr_redraw_kept_points(GraphScreen*, int) { return 0; }
int pict_background_setting(const char*) { return 0; }
