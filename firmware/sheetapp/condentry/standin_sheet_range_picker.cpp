// STAND-IN: see standin_sheet_range_picker.h.
#include "firmware/sheetapp/condentry/standin_sheet_range_picker.h"

// Always answers -2, leaving the cursor and text as they were.
int sheet_range_picker(SheetCellRef*, char*, int) { return -2; }
