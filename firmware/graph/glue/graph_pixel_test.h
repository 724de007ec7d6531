#pragma once
// The pixel test of the evaluator's PxlTest(: the colour of a pixel of the
// graph screen, as the calculator's pixel commands count rows and columns.

// The colour code 0..7 of the pixel at (y, x): the drawing layer's nibble,
// or the shading layer's where the drawing layer is empty; 0 for an empty
// pixel; -1 when no graph screen mode is set ("GRPMODE" missing or 0).
int graph_pixel_colour(int y, int x);
// 1 set (codes 1..7), 0 clear, -1 when no graph screen mode is set.
int graph_pixel_test(int row, int column);
