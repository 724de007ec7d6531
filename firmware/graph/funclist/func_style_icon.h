#pragma once
// The line-style icons of the function lists: 66 x 18 pixels of the style
// sample table, drawn in a function's colour on white.
#include <cstdint>

// The image of a style: the linear list takes the table's first image for
// a code it does not hold (0 too); the math list draws style 0 as style 2
// and gives a code it does not hold the blank image of the table's end.
const uint8_t* graph_func_icon_image(int style, bool math_form);
// An image at work-area pixel (x, y); reverse swaps the two colours.
void graph_func_icon_draw(const uint8_t* image, int x, int y, int colour, bool reverse);
// Placement 0: at the text cursor's cell (four blank cells printed first,
// the icon 3 pixels below the row's top); placement 1: at pixel (x, y),
// reverse swapping the colours over 33 rows from y.
void graph_func_style_icon(int style, int placement, int x, int y, int reverse, int colour);
