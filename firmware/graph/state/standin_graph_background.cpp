// STAND-IN: the graph picture state's loaded bit and fade, until the
// background pictures land with the full record.
#include "firmware/graph/state/standin_graph_background.h"

GraphBackgroundStandin g_graph_background = {};
