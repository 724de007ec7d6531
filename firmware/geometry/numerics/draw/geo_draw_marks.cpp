/*
 * Builds selection boxes and label frames out of exclusive-or lines handed to the shape routine.
 * Since a pixel inverted twice is back to its old value, the lines of one mark must not overlap,
 * and erasing a mark takes the same call with the same position and mode. The versions taking a
 * world point test it against the view, convert it and pass it on.
 */
#include "firmware/geometry/numerics/draw/geo_draw_marks.h"

#include "firmware/geometry/numerics/draw/geo_draw_pixels.h"
#include "firmware/geometry/numerics/kernel/geo_rect.h"
#include "firmware/screen/video_memory.h"

namespace {

// An exclusive-or line: plain in white (every pixel inverted), or dotted in
// black with dots and gaps of 1 (kind 3 inverts the second, fourth, ...
// pixel from the first end, kind 4 the first, third, ...).
void xor_line(int64_t x1, int64_t y1, int64_t x2, int64_t y2, uint8_t kind) {
  const bool dotted = kind != SHAPE_LINE;
  geo_shape_draw(geo_shape_line(clamp32(x1), clamp32(y1), clamp32(x2), clamp32(y2), kind, PATTERN_PLAIN, SHAPE_OP_XOR,
                                dotted ? 1 : 0, dotted ? 1 : 0),
                 dotted ? 0x0000 : kWhite);
}

}  // namespace

void geo_clear_box9(const GeoPixel& at, int mode) {
  const int64_t x = at.x, y = at.y;
  if (mode == 0) {
    // Each side stops one pixel short of the next corner.
    for (int64_t d = 9; d >= 6; --d) {
      // A corner shared by two sides would be inverted twice and so stay unchanged. At d = 9 the
      // top side covers x - 9 to x + 8 and the right side starts at x + 9.
      xor_line(x - d, y - d, x + d - 1, y - d, SHAPE_LINE);
      xor_line(x + d, y - d, x + d, y + d - 1, SHAPE_LINE);
      xor_line(x + d, y + d, x - d + 1, y + d, SHAPE_LINE);
      xor_line(x - d, y + d, x - d, y - d + 1, SHAPE_LINE);
    }
    return;
  }
  // The two kinds begin on opposite pixels, so switching on each row makes the checkerboard.
  for (int64_t row = y - 9; row <= y + 9; ++row)
    xor_line(x - 9, row, x + 9, row, (row & 1) == 0 ? SHAPE_GAP_FIRST : SHAPE_DASH_FIRST);
}

void geo_clear_box6(const GeoPixel& at) {
  const int64_t x = at.x, y = at.y;
  for (int64_t row = y - 6; row <= y + 6; ++row) xor_line(x - 6, row, x + 6, row, SHAPE_LINE);
}

void geo_clear_box9_at(const GeoDrawContext& c, const GeoPoint& p, int mode) {
  // Only the centre is tested, so a box near the edge can reach beyond the view.
  if (geo_rect_contains(c.view, p)) geo_clear_box9(geo_view_to_pixel(c, p), mode);
}

void geo_clear_box6_at(const GeoDrawContext& c, const GeoPoint& p) {
  if (geo_rect_contains(c.view, p)) geo_clear_box6(geo_view_to_pixel(c, p));
}

void geo_mark_rect_frame(const CPRect& rect, int mode) {
  const int64_t l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
  const bool plain = mode == 0;
  const uint8_t across = plain ? SHAPE_LINE : SHAPE_DASH_FIRST;
  const uint8_t left = plain ? SHAPE_LINE : SHAPE_GAP_FIRST;
  // Keeps the dots alternating round the top right corner. That corner is r - l + 3 + 2k pixels
  // from the left one, an odd distance when r - l is even, so the right side then needs the
  // opposite kind to the left.
  const uint8_t right = plain ? SHAPE_LINE : ((r - l) % 2 == 0 ? SHAPE_DASH_FIRST : SHAPE_GAP_FIRST);
  for (int64_t k = 0; k < 3; ++k) {
    // The horizontal lines own the corners and the vertical ones fit between them. For a rect of
    // 10, 20, 50, 30 the rings grow from x 10..53, y 21..33 to x 8..55, y 19..35.
    xor_line(l - k, t + 1 - k, r + 3 + k, t + 1 - k, across);
    xor_line(l - k, t + 2 - k, l - k, b + 2 + k, left);
    xor_line(l - k, b + 3 + k, r + 3 + k, b + 3 + k, across);
    xor_line(r + 3 + k, t + 2 - k, r + 3 + k, b + 2 + k, right);
  }
}
