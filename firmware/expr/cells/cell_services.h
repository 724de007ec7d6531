#pragma once
// What the Spreadsheet's own operands ask of the Spreadsheet beyond a cell's
// value (sysvars/sheet_services.h): the range functions over a CellRange,
// sheet_range_function (out, range, the token's second byte 0xE9-0xEE).
#include "firmware/sheet/formula/sheet_formula.h"

// The evaluator's services to the formulas (firmware/sheet/formula), put in
// place by the install list.
void expr_install_sheet_services();
