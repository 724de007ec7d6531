// STAND-IN for the graph engine's list-element number until graphing
// lands: a plain variable that tools set. Delete this file then.
#include "firmware/expr/lists/graph_list_element.h"

namespace {
uint16_t g_element = 1;
}

uint16_t graph_list_element_index() { return g_element; }
void graph_list_element_set(uint16_t k) { g_element = k; }
