#pragma once
// The spreadsheet side of FORMAT during the trace (data source 1, Color
// Link on), after the colour went into the data's companions.
#include <cstdint>
#include <vector>

#include "firmware/statgraph/trace/sgraph_trace_link.h"

// The other linked graphs' shared rows, the cells of the written elements
// (the colour table, or a cell's first condition in use), the work lists'
// linked colours and the sheet's pending saves. 1 done (or, at the
// question's No, the data's colours copied back from the work lists), 0
// with *answer set when the trace ends (after its box).
int sgraph_trace_sheet_colours(int slot, const uint8_t* conds, const uint8_t* extended,
                               const std::vector<SgraphLinkElement>& written, uint8_t colour, int* answer);
