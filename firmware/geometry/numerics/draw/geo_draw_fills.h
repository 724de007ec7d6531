#pragma once
// What the Geometry views draw that is not an outline: point marks, filled
// discs and polygons. A fill pattern 1 is the screen layer's checkerboard
// (pixels with odd x + y white); in translucent mode (geo_draw_services.h)
// a patterned fill is drawn solid and blended 50 percent instead. Colours
// are palette indexes.
#include <cstdint>

#include "firmware/geometry/numerics/draw/geo_draw_context.h"

// A point of the view: size 0 or less one pixel, 1 a ring of radius 1 and
// its centre, 2 or more a disc of that radius. Nothing outside the view.
void geo_draw_point(const GeoDrawContext& context, int32_t size, const GeoPoint& p, int colour);
// A circle outline through the shape routine.
void geo_draw_circle_px(int32_t x, int32_t y, int32_t radius, int colour);
// A filled disc in the context's window; translucent only when allowed.
void geo_draw_point_mark(const GeoDrawContext& context, int32_t cx, int32_t cy, int32_t r, int colour, int pattern,
                         int allow_translucent);
// The palette colour mixed 50 percent into the work-area pixel.
void geo_blend_pixel(int32_t x, int32_t y, int colour);
// The run x1..x2 on row y, drawn whole when any part of it lies in the
// window (a NumRect of pixel numbers): with the dash style, or solid and
// blended 50 percent.
void geo_draw_hspan(int32_t x1, int32_t y, int32_t x2, uint8_t dash, int colour, const NumRect& window);
void geo_draw_hspan_blend(int32_t x1, int32_t y, int32_t x2, int colour, const NumRect& window);

// A polygon of pixels: x, y.
struct GeoPixelPoint {
  int32_t x;
  int32_t y;
};
// The polygon of world points, filled inside the window. Work arrays come
// from the Geometry allocator; when one cannot be had nothing is filled.
void geo_fill_polygon(const GeoDrawContext& context, const GeoPoint* points, int32_t count, int colour, int pattern);
// The same of pixel points: closed when the last differs from the first;
// fewer than four points after closing fill nothing.
void geo_fill_polygon_px(const GeoDrawContext& context, const GeoPixelPoint* points, int32_t count, int colour,
                         int pattern);
// The scan-line fill of a closed polygon within the clip rectangle; a span
// needs two pixels.
void geo_fill_polygon_spans(const CPRect& clip, const GeoPixelPoint* points, int32_t count, int colour, int pattern);
