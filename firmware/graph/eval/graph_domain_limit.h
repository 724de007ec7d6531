#pragma once
// The bounds of the domain written behind a graph's expression, as the
// graph selection evaluates them.
#include <cstdint>

#include "firmware/graph/eval/graph_func_table.h"

// The lower (which 0) or upper (which 1) bound of entry `index` of the
// table into *result: 1, or 0 when the entry has no domain.
int graph_domain_limit(int index, const GraphFuncTableEntry* table, int which, BcdReal* result);
