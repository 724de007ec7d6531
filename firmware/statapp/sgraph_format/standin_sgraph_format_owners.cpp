// STAND-INS until their owners land; see standin_sgraph_format_owners.h.
#include "firmware/statapp/sgraph_format/standin_sgraph_format_owners.h"

int sgraph_format_graph_function(int) { return -30; }
