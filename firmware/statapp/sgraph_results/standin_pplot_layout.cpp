// STAND-IN until Picture Plot's state lands; see standin_pplot_layout.h.
#include "firmware/statapp/sgraph_results/standin_pplot_layout.h"

uint16_t pplot_time_layout() { return 0; }
