// STAND-IN: see the header; nothing changes.
#include "firmware/graph/run/standin_graph_run_services.h"

int pict_background_setting(const char*) { return 0; }
