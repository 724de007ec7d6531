// STAND-IN for the Spreadsheet's cell fetch until the Spreadsheet lands: no
// sheet is open, so every cell reports the item missing (77). Delete this
// file then.
#include "firmware/expr/sysvars/sheet_services.h"

void sheet_cell_value(CalcValue* out, SheetCell, int) { val_set_error(out->b, 77); }
