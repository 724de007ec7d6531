#pragma once
// The vertical scroll bar of list screens: a cyan trough with a blue thumb
// that shows which part of a range the list shows. Work-area coordinates.
#include <cstdint>

struct ScrollBarDesc {
  int32_t range_start;
  int32_t range_end;
  int32_t visible;   // rows shown
  int32_t position;  // first row shown
  int32_t unused;
  int16_t x, y, height, width;
};

// 1 when the position and the visible part lie within the range and the
// thumb fits, else 0; nothing is drawn for a height or width below 1, only
// the trough for a position outside the range or an empty range.
int disp_draw_scrollbar(const ScrollBarDesc* bar);
// Black outline from (x, y) to (right, bottom) filled cyan; wider than 16
// columns, the rightmost column is drawn white and the trough ends one
// column further left.
void disp_draw_scroll_trough(int y, int x, int right, int bottom);
// The thumb over rows top..thumb_bottom of the trough (rows y..bottom):
// blue with a black outline and grip lines.
void disp_draw_scroll_thumb(int y, int x, int top, int right, int thumb_bottom, int bottom);
// One solid line of the thumb's decoration, in a palette colour.
void disp_draw_scroll_line(int x1, int y1, int x2, int y2, int colour_index);
