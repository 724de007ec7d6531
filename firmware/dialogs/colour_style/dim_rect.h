#pragma once
// Pixel patterns over work-area rectangles given as first row, first
// column, last column, last row.

// The palette colour on pixels whose x and y have the same parity, white on the others.
void disp_halftone_rect(int y1, int x1, int x2, int y2, int colour_index);
// Whitens every pixel whose x and y have the same parity.
void disp_dim_rect(int y1, int x1, int x2, int y2);
// Whitens every pixel whose x + 1 and y have the same parity.
void disp_dim_rect_odd(int y1, int x1, int x2, int y2);
