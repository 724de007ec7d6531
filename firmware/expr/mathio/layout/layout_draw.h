#pragma once
// Drawing primitives of the 2-D layout. Each draws only in the draw pass, in
// the ink colour of the current attribute, clipped to columns 0..376 of the
// line and to the rows above row 168 after scrolling. Coordinates are
// layout pixels before scrolling.
#include <cstdint>

// Width of the display text of the token at p in the current font; drawn
// with its top 9 (small font 7) pixels above y.
int mathio_draw_token(const uint8_t* p, int x, int y);
// Width of a text of calculator characters, drawn like a token.
int mathio_draw_text(int y, const char* text, int x);
void mathio_draw_pixel(int x, int y);
void mathio_draw_hline(int x1, int x2, int y);
void mathio_draw_vline(int x, int y1, int y2);
void mathio_draw_line(int x1, int y1, int x2, int y2);
void mathio_fill_rect(int x1, int y1, int x2, int y2, int colour);
// A bracket ('(' ')' '{' '}' '[' ']') in a cell at x around the rows top..
// bottom: its character when the rows are one line high, else strokes.
void mathio_draw_bracket(char which, int x, int top, int bottom);
