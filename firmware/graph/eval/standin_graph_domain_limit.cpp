// STAND-IN for the domain bounds of the graph selection until it lands:
// every entry answers that it has no domain of its own. Delete this file
// then.
#include "firmware/graph/eval/graph_domain_limit.h"

int graph_domain_limit(int, const GraphFuncTableEntry*, int, BcdReal*) { return 0; }
