/*
 * Gives the line and mark code its two ways to the screen: single clipped pixels written to video
 * memory, and line descriptions passed to the shape routine.
 */
#include "firmware/geometry/numerics/draw/geo_draw_pixels.h"

#include "firmware/screen/video_memory.h"

uint16_t geo_palette(int colour) { return palette_colour(colour); }

void geo_put_pixel(const CPRect& window, int64_t x, int64_t y, uint16_t rgb) {
  if (x < window.left || x > window.right || y < window.top || y > window.bottom) return;
  if (!video_in_work_area(x, y)) return;
  // Positions count from the top of the work area, so kWorkTop is added only after both range
  // tests.
  video_write(static_cast<int>(x), static_cast<int>(y) + kWorkTop, rgb);
}

CPRect geo_work_area() { return {0, 0, kScreenWidth - 1, kWorkHeight - 1}; }

CPRect geo_draw_window(const GeoDrawContext& c) {
  return {c.window_left, c.window_top, c.window_right, c.window_bottom};
}

ShapeDesc geo_shape_line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t kind, uint8_t dash, uint8_t op,
                         uint32_t on, uint32_t off) {
  return {x1, y1, x2, y2, 2, kind, dash, op, on, off};
}

void geo_shape_draw(const ShapeDesc& desc, uint16_t rgb, int32_t alpha) {
  // The pen is built anew at the line's first end, so it carries nothing from one line to the
  // next.
  ShapePen pen{1, desc.x1, desc.y1, 0};
  disp_draw_shape(&pen, &desc, rgb, 1, 0, alpha);
}
