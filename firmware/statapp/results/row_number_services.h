#pragma once
// The element numbers of the result tables are the list editor's, drawn by
// its row-number routine; filled at start-up
// (firmware/kernel/boot/install_list.cpp).

// Draws element `number` at form row `row` (text line y = 24 * row - 18),
// right-aligned in three columns. Null: no numbers are drawn.
extern void (*stat_row_number_draw)(int number, int row);
