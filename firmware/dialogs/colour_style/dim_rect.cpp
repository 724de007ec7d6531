/*
 * Draws checkerboard patterns over rectangles of the work area, to mix a colour with white or to
 * fade what is already drawn. The public functions share one clipped pixel walk and differ in what
 * they write for each parity. Their arguments run y1, x1, x2, y2, with both edges included.
 */
#include "firmware/dialogs/colour_style/dim_rect.h"

#include <algorithm>

#include "firmware/screen/video_memory.h"

namespace {
// Calls put(x, y, same_parity) over the rectangle clipped to the work area.
template <typename Put>
void each_pixel(int y1, int x1, int x2, int y2, Put put) {
  if (!g_video_memory) return;
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  // A rectangle wholly outside ends up with its start past its end, and the loops do nothing.
  x2 = std::min(x2, kScreenWidth - 1);
  y2 = std::min(y2, 191);
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) put(x, y, ((x ^ y) & 1) == 0);
}
}  // namespace

void disp_halftone_rect(int y1, int x1, int x2, int y2, int colour_index) {
  uint16_t colour = palette_colour(colour_index);
  // Parity comes from the screen position, not the rectangle's corner, so adjoining areas continue
  // the same pattern.
  each_pixel(y1, x1, x2, y2, [&](int x, int y, bool same) { video_write(x, y + kWorkTop, same ? colour : kWhite); });
}

void disp_dim_rect(int y1, int x1, int x2, int y2) {
  each_pixel(y1, x1, x2, y2, [](int x, int y, bool same) {
    if (same) video_write(x, y + kWorkTop, kWhite);
  });
}

// Whitens the pixels that disp_dim_rect leaves, such as (1, 0); using both on one rectangle turns
// it wholly white.
void disp_dim_rect_odd(int y1, int x1, int x2, int y2) {
  each_pixel(y1, x1, x2, y2, [](int x, int y, bool same) {
    if (!same) video_write(x, y + kWorkTop, kWhite);
  });
}
