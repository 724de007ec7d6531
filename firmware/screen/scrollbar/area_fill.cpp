/*
 * Clips rectangles to the work area before filling them, accepting corners in either order.
 */
#include "firmware/screen/scrollbar/area_fill.h"

#include <algorithm>

#include "firmware/screen/draw_rect.h"

void area_fill_clipped(int x1, int y1, int x2, int y2, int colour_index) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, 383);
  y2 = std::min(y2, 191);
  // Wholly outside: x 400 to 410 becomes 400 to 383.
  if (x1 > x2 || y1 > y2) return;
  disp_fill_rect_area(x1, y1, x2, y2, 1, colour_index);
}

void area_outline_clipped(int x1, int y1, int x2, int y2, int colour_index) {
  // Each side is clipped alone, so one that lies outside disappears instead of moving to the
  // screen edge.
  area_fill_clipped(x1, y1, x2, y1, colour_index);
  area_fill_clipped(x1, y2, x2, y2, colour_index);
  area_fill_clipped(x1, y1, x1, y2, colour_index);
  area_fill_clipped(x2, y1, x2, y2, colour_index);
}
