/*
 * Converts between world points and pixels and sets up which part of the world a pixel window
 * shows. The conversions rest on two things in the context, the scales and the origin, which is
 * the world point at pixel (0, 0). geo_view_show_rect and geo_view_fill_rect set the scales first,
 * then let geo_view_anchor place the origin, and last store in view what the window really shows.
 * The pixel window must be set before either of them runs, and changing it later does not update
 * the scales or the view.
 */
#include "firmware/geometry/numerics/draw/geo_draw_context.h"

#include "firmware/geometry/numerics/kernel/geo_point_ops.h"
#include "firmware/geometry/numerics/kernel/geo_rect.h"
#include "firmware/geometry/numerics/number/geo_constants.h"
#include "firmware/geometry/numerics/number/geo_number.h"
#include "firmware/number/work/num_work.h"
#include "firmware/screen/video_memory.h"

namespace {

// The last mantissa digits of a finite value tidied, so that 191.99999999999
// lands on its pixel.
BcdWork tidied(const BcdWork& x) {
  if (geo_num_kind(x) != kGeoFinite) return x;
  BcdWork r = x;
  num_work_trim_digits(&r);
  return r;
}

// The view setters read the window's edges as 16-bit values.
int32_t edge(int32_t v) { return static_cast<int16_t>(v); }

int32_t clamp(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : v > hi ? hi : v; }

NumRect window_view(const GeoDrawContext& c) {
  return geo_view_rect_from_pixels(c, {c.window_left, c.window_top, c.window_right, c.window_bottom});
}

// The window shown for a rectangle fitted about its centre: an edge the
// fitting leaves a round-off away from 0 is 0, as asked (a window from
// x = 0 is stored from 0, which its y centre's size allows).
NumRect shown_view(const GeoDrawContext& c) {
  NumRect shown = window_view(c);
  geo_rect_round_off_edges(&shown);
  return shown;
}

}  // namespace

GeoPixel geo_view_to_pixel(const GeoDrawContext& c, const GeoPoint& p) {
  const BcdWork u = geo_num_mul(geo_num_sub2(p.x, c.origin_x), c.scale_x);
  // The y scale is negated because pixel rows grow downward. With origin (-6.4, 3.2) and both
  // scales 10, the point (0, 0) lands on pixel (64, 32).
  const BcdWork v = geo_num_mul(geo_num_sub2(p.y, c.origin_y), geo_num_neg(c.scale_y));
  return {geo_num_to_int(tidied(u)), geo_num_to_int(tidied(v))};
}

GeoPixel geo_pixel_held(const GeoPixel& p) {
  return {clamp(p.x, -kGeoFarPixel, kGeoFarPixel), clamp(p.y, -kGeoFarPixel, kGeoFarPixel)};
}

GeoPixel geo_view_to_near_pixel(const GeoDrawContext& c, const GeoPoint& p) {
  return geo_pixel_held(geo_view_to_pixel(c, p));
}

GeoPoint geo_view_from_pixel(const GeoDrawContext& c, const GeoPixel& p) {
  // The quotient is tidied before the origin is added, so digits left over from the division do
  // not reach the world coordinate.
  const BcdWork x = tidied(geo_num_div(geo_num_from_int(p.x), c.scale_x));
  const BcdWork y = tidied(geo_num_div(geo_num_neg(geo_num_from_int(p.y)), c.scale_y));
  return {geo_num_add2(c.origin_x, x), geo_num_add2(c.origin_y, y)};
}

void geo_view_segment_to_pixels(const GeoDrawContext& c, const GeoSegment& s, int32_t out[4]) {
  const GeoPixel a = geo_view_to_pixel(c, s.start), b = geo_view_to_pixel(c, s.end);
  out[0] = a.x;
  out[1] = a.y;
  out[2] = b.x;
  out[3] = b.y;
}

CPRect geo_view_rect_to_pixels(const GeoDrawContext& c, const NumRect& r) {
  const GeoPixel top_left = geo_view_to_pixel(c, {r.left, r.top});
  const GeoPixel bottom_right = geo_view_to_pixel(c, {r.right, r.bottom});
  return {top_left.x, top_left.y, bottom_right.x, bottom_right.y};
}

NumRect geo_view_rect_from_pixels(const GeoDrawContext& c, const CPRect& r) {
  const GeoPoint p = geo_view_from_pixel(c, {edge(r.left), edge(r.bottom)});
  const GeoPoint q = geo_view_from_pixel(c, {edge(r.right), edge(r.top)});
  return geo_rect_from_points(p, q);
}

void geo_view_anchor(GeoDrawContext* c, const BcdWork& px, const BcdWork& py, const GeoPoint& p) {
  // The distance of the pixel from pixel (0, 0) in world units, y reversed. With scale 10, showing
  // (1, 1) at pixel (20, 10) gives a shift of (2, -1) and so the origin (-1, 2).
  const GeoPoint shift = {tidied(geo_num_div(px, c->scale_x)), tidied(geo_num_div(geo_num_neg(py), c->scale_y))};
  const GeoPoint origin = geo_pt_sub(p, shift);
  c->origin_x = origin.x;
  c->origin_y = origin.y;
}

void geo_view_anchor_px(GeoDrawContext* c, int32_t px, int32_t py, const GeoPoint& p) {
  // geo_view_anchor negates the y pixel, as a number: no integer overflows.
  geo_view_anchor(c, geo_num_from_int(px), geo_num_from_int(py), p);
}

void geo_view_show_rect(GeoDrawContext* c, const NumRect& r) {
  const int32_t left = edge(c->window_left), top = edge(c->window_top);
  const int32_t right = edge(c->window_right), bottom = edge(c->window_bottom);
  const NumRect& w = c->view;
  // A pure move keeps the scale, so repeated scrolling does not recompute it. Unequal scales, as
  // geo_view_fill_rect can leave them, rule this path out and force a new fit.
  const bool same_size = geo_num_equal(c->scale_x, c->scale_y) &&
                         geo_num_is_zero(geo_num_sub(geo_num_sub(r.right, r.left), geo_num_sub(w.right, w.left))) &&
                         geo_num_is_zero(geo_num_sub(geo_num_sub(r.top, r.bottom), geo_num_sub(w.top, w.bottom)));
  if (same_size) {
    if (geo_num_is_zero(geo_num_sub(w.left, r.left)) && geo_num_is_zero(geo_num_sub(w.top, r.top))) return;
    geo_view_anchor_px(c, left, top, {r.left, r.top});
    c->view = shown_view(*c);
    return;
  }
  // The height of r plays no part in the scale. In a window 0..127 by 0..63, a rectangle 12.7 wide
  // gets scale 127 / 12.7 = 10 and the window then shows a height of 6.3, whatever height was
  // asked for.
  const BcdWork k = geo_num_div(geo_num_from_int(right - left), geo_num_sub(r.right, r.left));
  c->scale_x = c->scale_y = k;
  const GeoPoint pixels =
      geo_pt_add({geo_num_from_int(left), geo_num_from_int(top)}, {geo_num_from_int(right), geo_num_from_int(bottom)});
  const GeoPoint world = geo_pt_add2({r.left, r.top}, {r.right, r.bottom});
  // The centres are matched, so a height that differs from the one asked for is gained or lost
  // equally above and below. The pixel centre may be a half, such as 63.5, and is therefore passed
  // as a number.
  geo_view_anchor(c, geo_num_mul(pixels.x, kGeoHalf), geo_num_mul(pixels.y, kGeoHalf),
                  {geo_num_mul(world.x, kGeoHalf), geo_num_mul(world.y, kGeoHalf)});
  const NumRect shown = shown_view(*c);
  // A result without width is not stored; view keeps its last rectangle.
  if (!geo_num_equal(shown.left, shown.right)) c->view = shown;
}

void geo_view_fill_rect(const NumRect& r, GeoDrawContext* c) {
  const int32_t left = edge(c->window_left), top = edge(c->window_top);
  const int32_t right = edge(c->window_right), bottom = edge(c->window_bottom);
  // Pixel steps, not pixel counts, are divided: in a window 0..383, a width of 38.3 gives scale
  // 10, and the rectangle's left and right edges fall on the first and last pixel columns.
  c->scale_x = geo_num_div(geo_num_from_int(right - left), geo_num_sub(r.right, r.left));
  c->scale_y = geo_num_div(geo_num_from_int(bottom - top), geo_num_sub(r.top, r.bottom));
  geo_view_anchor_px(c, left, top, {r.left, r.top});
  NumRect shown = window_view(*c);
  shown.left = tidied(shown.left);
  shown.right = tidied(shown.right);
  shown.top = tidied(shown.top);
  shown.bottom = tidied(shown.bottom);
  c->view = shown;
}

void geo_draw_context_set_window(GeoDrawContext* c, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  c->window_left = clamp(left, 0, kScreenWidth - 1);
  c->window_top = clamp(top, 0, kWorkHeight - 1);
  c->window_right = clamp(right, 0, kScreenWidth - 1);
  c->window_bottom = clamp(bottom, 0, kWorkHeight - 1);
}

GeoDrawContext* geo_draw_context_init(GeoDrawContext* c, const NumRect& r) {
  // geo_view_show_rect compares the new rectangle with the old view and scales, so these need
  // defined values before it is called.
  geo_rect_clear(&c->view);
  c->scale_x = c->scale_y = c->origin_x = c->origin_y = geo_num_zero();
  c->line_width = 1;
  geo_draw_context_set_window(c, 0, 0, 127, 63);
  geo_view_show_rect(c, r);
  disp_fill_rows(0, 0xFFFF);
  c->mode = 1;
  return c;
}
