// STAND-IN: see standin_sgraph_pie_bar.h.
#include "firmware/statgraph/cond/standin_sgraph_pie_bar.h"

// Each function here ignores its arguments and answers 0, which a caller reads as success, so
// drawing goes on to the next step or slot.
int sgraph_pie_prepare(int, const uint8_t*, const uint8_t*) { return 0; }
int sgraph_draw_pie(int, const uint8_t*, const uint8_t*, GraphScreen*) { return 0; }
int sgraph_pie_companion(int, const uint8_t*, const uint8_t*, GraphScreen*) { return 0; }
int sgraph_pie_legend(int, const uint8_t*, const uint8_t*, GraphScreen*) { return 0; }
int sgraph_plot_bar(int, const uint8_t*, const uint8_t*, GraphScreen*) { return 0; }
