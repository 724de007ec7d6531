#pragma once
// STAND-IN for the Spreadsheet's graph and calculation conditions ("@SC_CND")
// and its range copies until they land: every spreadsheet path answers 4
// ("Memory ERROR"), as a condition item that cannot be read. Delete this
// file and its .cpp then and call the Spreadsheet's own operations.
#include <cstdint>

// The cell ranges of a spreadsheet-sourced Pie or Bar graph: 0, 9 or 77.
int sgraph_sheet_ranges_check();
