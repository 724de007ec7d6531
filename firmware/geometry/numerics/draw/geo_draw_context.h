#pragma once
// The drawing context of the Geometry views: which world rectangle is shown
// at which scale in which pixel window of the work area (384 x 192, y down;
// the world's y grows upward), and the conversions between the two.
#include <cstdint>

#include "firmware/geometry/numerics/clip/geo_clip.h"
#include "firmware/geometry/numerics/kernel/cp_rect.h"
#include "firmware/geometry/numerics/kernel/geo_point.h"

struct GeoDrawContext {
  uint8_t line_width;  // 1: the screen layer's thin line
  // The pixel window (inclusive), also the clip of direct pixel writes.
  int32_t window_left, window_top, window_right, window_bottom;
  NumRect view;                // the world rectangle the window shows
  BcdWork scale_x, scale_y;    // pixels per world unit
  BcdWork origin_x, origin_y;  // the world point at pixel (0, 0)
  uint16_t mode;               // 1 after set-up
};

struct GeoPixel {
  int32_t x;
  int32_t y;
};

// Window 0,0,127,63, width 1, the view showing r, the work area white, mode 1.
GeoDrawContext* geo_draw_context_init(GeoDrawContext* context, const NumRect& r);
// Sets the window, kept inside the work area so that no direct write can
// leave it.
void geo_draw_context_set_window(GeoDrawContext* context, int32_t left, int32_t top, int32_t right, int32_t bottom);

// Rounded half away from zero; beyond the integers 2147483647 or -2147483647.
GeoPixel geo_view_to_pixel(const GeoDrawContext& context, const GeoPoint& p);
// A pixel held within +-2^28 (far off the screen either way), so that the
// offsets of labels and marks added to it cannot overflow.
constexpr int32_t kGeoFarPixel = 1 << 28;
GeoPixel geo_pixel_held(const GeoPixel& p);
GeoPixel geo_view_to_near_pixel(const GeoDrawContext& context, const GeoPoint& p);
GeoPoint geo_view_from_pixel(const GeoDrawContext& context, const GeoPixel& p);
// x1, y1, x2, y2.
void geo_view_segment_to_pixels(const GeoDrawContext& context, const GeoSegment& s, int32_t out[4]);
CPRect geo_view_rect_to_pixels(const GeoDrawContext& context, const NumRect& r);
NumRect geo_view_rect_from_pixels(const GeoDrawContext& context, const CPRect& r);
// Moves the origin so that the pixel shows p; the scales stay.
void geo_view_anchor(GeoDrawContext* context, const BcdWork& px, const BcdWork& py, const GeoPoint& p);
void geo_view_anchor_px(GeoDrawContext* context, int32_t px, int32_t py, const GeoPoint& p);
// Shows r with one scale taken from its width (only moves the view when r
// has the view's size). An edge of the window shown within 1E-10 of its
// width (height) from 0 is 0 (geo_rect_round_off_edges).
void geo_view_show_rect(GeoDrawContext* context, const NumRect& r);
// Shows r exactly, with separate scales.
void geo_view_fill_rect(const NumRect& r, GeoDrawContext* context);
