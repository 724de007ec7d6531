#pragma once
// What the Geometry drawing routines share: pixels written straight into
// the video memory, kept inside a window and the work area, and one-pixel
// lines and dots through the screen layer's shape routine.
#include <cstdint>

#include "firmware/geometry/numerics/draw/geo_draw_context.h"
#include "firmware/geometry/numerics/kernel/cp_rect.h"
#include "firmware/screen/draw_shape.h"

// The RGB565 value of a palette colour index.
uint16_t geo_palette(int colour);
// Sets work-area pixel (x, y) to rgb when it lies inside `window` (inclusive)
// and inside the work area; anything else is skipped.
void geo_put_pixel(const CPRect& window, int64_t x, int64_t y, uint16_t rgb);
// The window of the whole work area.
CPRect geo_work_area();
// The context's window.
CPRect geo_draw_window(const GeoDrawContext& context);

// A shape record for the line (x1, y1)-(x2, y2): dot-size byte 2, the kind,
// dash style and operation given, dash lengths on and off.
ShapeDesc geo_shape_line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t kind, uint8_t dash, uint8_t op,
                         uint32_t on = 0, uint32_t off = 0);
// Draws the record into the video memory with plotted dots of 1 x 1 pixel,
// mode 0, alpha 0 (none) or 50.
void geo_shape_draw(const ShapeDesc& desc, uint16_t rgb, int32_t alpha = 0);

// The half-pixel midpoint walk of rings and discs of radius r, at (x, y) of
// the first octant: each half step raises X (x = X / 2) and, when the
// decision turns non-negative, lowers Y2 (y = Y2 / 2); it says whether y
// went down.
struct GeoMidpointWalk {
  int64_t big_x = 2, x = 1, big_y, y, d;
  explicit GeoMidpointWalk(int64_t r) : big_y(2 * r), y(r), d(4 - 2 * r) {
    if (d >= 0) lower();
  }
  void lower() {
    d = d - big_y - (big_y - 1);
    --big_y;
    y = big_y >> 1;
  }
  bool half_step() {
    d = d + big_x + (big_x + 1);
    ++big_x;
    x = big_x >> 1;
    if (d < 0) return false;
    lower();
    return true;
  }
};
