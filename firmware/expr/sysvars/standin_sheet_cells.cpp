// STAND-IN for the Spreadsheet's cell fetch until the Spreadsheet lands: no
// sheet holds anything, so every cell is empty and reads as 0. Delete this
// file then.
#include <cstring>

#include "firmware/expr/sysvars/sheet_services.h"

void sheet_cell_value(CalcValue* out, SheetCell, int) { std::memset(out->b, 0, sizeof out->b); }
