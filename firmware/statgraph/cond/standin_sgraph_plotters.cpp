// STAND-IN for the per-type plotters and the label colours of the point
// and distribution graphs until they land: every plotter draws nothing and
// answers 0, and the label keeps its colour. Delete this file then and fill
// g_sgraph_plotters with the real functions.
#include "firmware/statgraph/cond/sgraph_plotters.h"

namespace {
int draws_nothing(int, const uint8_t*, const uint8_t*, GraphScreen*) { return 0; }
int colour_unknown(int, const uint8_t*, const uint8_t*, uint8_t*) { return 1; }
}  // namespace

SgraphPlotters g_sgraph_plotters = {
    draws_nothing, draws_nothing, draws_nothing, draws_nothing, draws_nothing, draws_nothing,  draws_nothing,
    draws_nothing, draws_nothing, draws_nothing, draws_nothing, draws_nothing, colour_unknown, colour_unknown,
};
