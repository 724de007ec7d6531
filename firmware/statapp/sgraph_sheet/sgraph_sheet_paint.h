#pragma once
// Colouring the Spreadsheet's cells from the statistical graph screens
// (Color Link on): a cell whose conditional format has an active condition
// takes the colour in the first such condition, any other cell in the
// sheet's colour table. The pending-save flags of sgraph_screen_shared.h
// say which of the two changed.
#include <cstdint>

struct SheetCellConditions;

// The first of the three conditions in use, or -1.
int sgraph_first_active_condition(const SheetCellConditions& conditions);
// One cell (column 1-26, row 1-999) takes the colour's low nibble: 0, or
// the code of a refused condition store (4 outside the sheet).
int sgraph_sheet_paint_cell(int column, int row, uint8_t colour);
// Every cell of the range, column by column and row by row, takes the
// colour; the pending-save flags collect over several ranges (the caller
// clears them before its first). 0 or the first error.
int sgraph_sheet_paint(int first_column, int first_row, int last_column, int last_row, uint8_t colour);
// The same with the Auto sequence: the k-th cell of the range, counted
// column by column, takes entry (k - 1) mod 5 (selector 1) or mod 6 (any
// other selector) of the sequence.
int sgraph_sheet_paint_auto(int first_column, int first_row, int last_column, int last_row, int selector);
