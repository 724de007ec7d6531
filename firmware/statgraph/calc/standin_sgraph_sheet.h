#pragma once
// STAND-IN for the spreadsheet data check of the Pie and Bar graphs until
// it lands with their conditions: it answers 4 ("Memory ERROR"), as graph
// conditions that cannot be read. The check reads the sheet's graph
// conditions and compares its ranges through g_sgraph_sheet
// (sgraph_sheet_services.h: read_graph_cond, range_length,
// range_has_empty); delete this file and its .cpp then.
#include <cstdint>

// The cell ranges of a spreadsheet-sourced Pie or Bar graph: 0, 9 or 77.
int sgraph_sheet_ranges_check();
