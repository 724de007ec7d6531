#pragma once
// Painting helpers of the sheet grid, in screen pixels (row 0 is the top of
// the status bar): filled boxes, the grid's cell boxes and the medium-font
// text at a screen row.
#include <cstdint>

#include "firmware/sheetapp/grid/sheet_grid.h"

void grid_fill(int x1, int y1, int x2, int y2, uint16_t rgb565);
void grid_fill_index(int x1, int y1, int x2, int y2, int colour_index);
// Left and top pixel of a window cell's interior (window column 0..3, row
// 0..visible-1).
inline int grid_cell_x(int window_column) { return kSheetGridLeft + 1 + kSheetGridColumnWidth * window_column; }
inline int grid_cell_y(int window_row) { return kSheetGridTop + 1 + kSheetGridRowHeight * window_row; }
constexpr int kGridCellWidth = kSheetGridColumnWidth - 1;  // 83 interior pixels
constexpr int kGridCellHeight = kSheetGridRowHeight - 1;   // 23
// The interior of a cell painted in a CellFormat's area colour and style.
void grid_paint_cell(int window_column, int window_row, uint8_t format);
// Medium-font text from screen pixel (x, y) in palette colours; the end x
// (0 past the screen's right edge).
int grid_print(int x, int y, const char* text, int fg, int bg);
