#pragma once
// The data check of a spreadsheet-sourced Pie or Bar graph: the cell
// ranges of its record in the sheet's graph conditions ("@SG_CND", 32
// bytes a record: the X range at byte 4, the Y range at byte 12).
#include <cstdint>

// The first drawn Pie or Bar record of the sheet: 0 when its ranges agree in
// length and its data range has no empty cell; 4 the conditions cannot be
// read, 9 the lengths differ, 77 no data.
int sgraph_sheet_ranges_check();
