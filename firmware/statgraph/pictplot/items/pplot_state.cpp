// The running Picture Plot screen's state.
#include "firmware/statgraph/pictplot/items/pplot_state.h"

PictPlotState* g_pplot_state = nullptr;

uint16_t pplot_time_layout() { return g_pplot_state ? g_pplot_state->layout : 0; }
