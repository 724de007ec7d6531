#pragma once
// The text cursor: a grid of 21 x 8 cells of 18 x 24 pixels (24 wide and
// columns 0..15 while a code-page font is installed); cell (c, r) begins at
// work-area pixel (c * cell width, r * 24). Its position, kind and on flag
// live in the display words the host's painter reads.

constexpr int kCursorColumns = 21;
constexpr int kCursorRows = 8;
constexpr int kCellWidth = 18;
constexpr int kCellHeight = 24;
constexpr int kCodePageCellWidth = 24;

// 1, or 0 and no change when column >= 21 or row outside 0..7.
int disp_set_cursor(int column, int row);
// 1-based column 1..21 and row 1..8; other values are ignored.
void disp_locate(int column, int row);
int disp_cursor_column();
int disp_cursor_row();
// The cell width now in force: 24 under a code-page font, else 18.
int disp_cell_width();

// Code -> flash kind (5 -> 8, 6 -> 16, 7 -> 17, 9 -> 18, 10 -> 20, 11 -> 24,
// 12 -> 64, else 0); switches the cursor on and clears the pixel mode.
// The kernel picks the code from its shift state (disp_cursor_from_shift).
void disp_set_cursor_kind(int code);
// The same, keeping the pixel-mode word.
void disp_set_cursor_kind_keep(int code);
