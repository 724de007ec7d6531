#pragma once
// Rectangle fills clipped to the work area (columns 0..383, rows 0..191),
// so that a bar or band reaching past an edge still draws its visible part.

void area_fill_clipped(int x1, int y1, int x2, int y2, int colour_index);
// A one-pixel outline of the rectangle, clipped the same way.
void area_outline_clipped(int x1, int y1, int x2, int y2, int colour_index);
