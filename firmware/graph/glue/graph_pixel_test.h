#pragma once
// The pixel test of the evaluator's PxlTest(: the state of a pixel of the
// graph screen.

// 1 set, 0 clear, -1 when no graph screen is set up.
int graph_pixel_test(int row, int column);
