// STAND-IN for the list editor's row-number drawing: the element number
// right-aligned in three columns, as text for the result tables to draw.
// Delete this file when the list editor lands, and draw the numbers with
// its row-number routine instead.
#include <cstdio>

#include "firmware/statapp/results/stat_grid.h"

void stat_grid_row_number(const void*, int row, char* out, int size) {
  std::snprintf(out, static_cast<size_t>(size), "%3d", row + 1);
}
