// STAND-IN; see standin_sgraph_function_choice.h.
#include "firmware/statapp/sgraph_format/standin_sgraph_function_choice.h"

// Takes no input and gives the same answer on each call.
int sgraph_choose_graph_function() { return -30; }
