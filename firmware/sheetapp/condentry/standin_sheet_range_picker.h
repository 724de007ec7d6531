#pragma once
// STAND-IN for the sheet grid's range picker until the grid lands: the
// picker is left at once as with EXIT (-2, the text unchanged). The grid
// lets the user move over the cells and inserts the picked cell or range
// name into the text at its cursor; delete this file and its .cpp then and
// call the grid's picker.
#include "firmware/sheet/item/sheet_item.h"

// -1 left with QUIT, -2 left with EXIT (text unchanged), 0 or more the
// cursor in the text after the inserted name.
int sheet_range_picker(SheetCellRef* cursor, char* text, int text_cursor);
