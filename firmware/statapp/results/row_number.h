#pragma once
// The element numbers of the result tables, drawn as the list editor draws
// its row numbers.

// Draws element `number` at form row `row` (text line y = 24 * row - 18),
// right-aligned in three columns ending left of the grid.
void stat_draw_row_number(int number, int row);
