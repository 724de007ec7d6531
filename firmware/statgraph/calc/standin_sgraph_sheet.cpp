// STAND-IN: see standin_sgraph_sheet.h.
#include "firmware/statgraph/calc/standin_sgraph_sheet.h"

int sgraph_sheet_ranges_check() { return 4; }
