// The value of one referenced cell: alone in its file, so that a test of
// the expression language can put a fake sheet in its place.
#include "firmware/sheet/formula/sheet_formula.h"

int sheet_cell_value(CalcValue* out, SheetCellRef cell, int) { return sheet_eval_cell(cell, out); }
