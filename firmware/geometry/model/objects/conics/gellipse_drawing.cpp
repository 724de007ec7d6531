// How a conic appears: the curve of its kind as clipped chords of the
// standard conic carried by the shape's map, its label, fill and handles.
#include "firmware/geometry/model/objects/conics/gellipse.h"
#include "firmware/geometry/model/objects/lines/gline.h"
#include "firmware/geometry/numerics/clip/geo_clip.h"
#include "firmware/geometry/numerics/draw/geo_draw_context.h"
#include "firmware/geometry/numerics/draw/geo_draw_fills.h"
#include "firmware/geometry/numerics/draw/geo_draw_lines.h"
#include "firmware/geometry/numerics/draw/geo_draw_marks.h"
#include "firmware/geometry/numerics/draw/geo_draw_text.h"
#include "firmware/geometry/numerics/kernel/geo_point_ops.h"
#include "firmware/geometry/numerics/kernel/geo_rect.h"
#include "firmware/geometry/numerics/number/geo_constants.h"
#include "firmware/geometry/numerics/number/geo_number.h"

namespace {
constexpr int kTextMode = 17;
constexpr int32_t kLabelHeight = 14;
constexpr int kSamples = 37;  // every 10 degrees, the last equal to the first
constexpr int kHyperbolaSteps = 16;

// The 37 points T(cos k pi/18, sin k pi/18), by a stepped rotation.
void ellipse_points(const GeoTransform& t, GeoPoint out[kSamples]) {
  const BcdWork theta = geo_num_div(kGeoPi, geo_num_from_int(18));
  const GeoTransform step = geo_xf_rotation_cs(geo_num_cos(theta), geo_num_sin(theta));
  GeoPoint u{kGeoOne, geo_num_zero()};
  for (int k = 0; k < kSamples; ++k) {
    out[k] = geo_xf_apply(t, u);
    u = geo_xf_apply_linear(step, u);
  }
}

void draw_chord(const GeoDrawContext& view, const GeoPoint& p, const GeoPoint& q, int colour) {
  GeoSegment clipped;
  if (!geo_clip_segment({p, q}, view.view, &clipped)) return;
  int32_t px[4];
  geo_view_segment_to_pixels(view, clipped, px);
  geo_draw_line_px(view, px[0], px[1], px[2], px[3], colour);
}

// The standard curve's point at u: (cosh u, sinh u) or (u, u^2).
GeoPoint standard_point(uint32_t kind, const BcdWork& u) {
  if (kind == kGeoConicHyperbola) return {geo_num_cosh(u), geo_num_sinh(u)};
  return {u, geo_num_mul(u, u)};
}

// Chords of the standard curve over [u0, u1] in n equal steps, through t.
void draw_piece(const GeoDrawContext& view, const GeoTransform& t, uint32_t kind, const BcdWork& u0, const BcdWork& u1,
                int n, int colour) {
  const BcdWork du = geo_num_div(geo_num_sub(u1, u0), geo_num_from_int(n));
  GeoPoint prev = geo_xf_apply(t, standard_point(kind, u0));
  for (int k = 1; k <= n; ++k) {
    const BcdWork u = k == n ? u1 : geo_num_add(u0, geo_num_mul(du, geo_num_from_int(k)));
    const GeoPoint next = geo_xf_apply(t, standard_point(kind, u));
    draw_chord(view, prev, next, colour);
    prev = next;
  }
}

// acosh x for x >= 1, through asinh of sqrt(x^2 - 1).
BcdWork acosh_of(const BcdWork& x) { return geo_num_asinh(geo_num_sqrt(geo_num_sub(geo_num_mul(x, x), kGeoOne))); }

const BcdWork& larger(const BcdWork& a, const BcdWork& b) { return geo_num_less(a, b) ? b : a; }
const BcdWork& smaller(const BcdWork& a, const BcdWork& b) { return geo_num_less(b, a) ? b : a; }

// The quarter u >= 0 of x^2 - y^2 = 1 through t, over the part that can
// meet the view.
void draw_hyperbola_quarter(const GeoDrawContext& view, const GeoTransform& t, int colour) {
  GeoTransform back;
  geo_xf_copy(&back, t);
  geo_xf_invert(&back);
  const NumRect m = geo_xf_apply_rect(back, view.view);
  const BcdWork one_up = geo_num_add(kGeoOne, kGeoZeroTolerance);
  if (geo_num_less(m.right, one_up) || geo_num_less(m.top, kGeoZeroTolerance)) return;
  const BcdWork x0 = geo_num_less(m.left, one_up) ? geo_num_zero() : acosh_of(m.left);
  const BcdWork x1 = acosh_of(m.right);
  const BcdWork y0 = geo_num_less(m.bottom, kGeoZeroTolerance) ? geo_num_zero() : geo_num_asinh(m.bottom);
  const BcdWork y1 = geo_num_asinh(m.top);
  const BcdWork u0 = larger(x0, y0), u1 = smaller(x1, y1);
  if (geo_num_less(u1, u0)) return;
  draw_piece(view, t, kGeoConicHyperbola, u0, u1, kHyperbolaSteps, colour);
}

// The half t >= 0 of the standard parabola (t, t^2) (the frame of the
// shape's map: axis along y, focus (0, 1/4)) through t: t within the
// mapped view's x range and with t^2 within its y range.
void draw_parabola_half(const GeoDrawContext& view, const GeoTransform& t, int colour) {
  GeoTransform back;
  geo_xf_copy(&back, t);
  geo_xf_invert(&back);
  const NumRect m = geo_xf_apply_rect(back, view.view);
  if (geo_num_is_negative(m.right) || geo_num_is_negative(m.top)) return;
  BcdWork u0 = larger(geo_num_zero(), m.left);
  if (!geo_num_is_negative(m.bottom)) u0 = larger(u0, geo_num_sqrt(m.bottom));
  const BcdWork u1 = smaller(m.right, geo_num_sqrt(m.top));
  if (!geo_num_less(u0, u1)) return;
  draw_piece(view, t, kGeoConicParabola, u0, u1, 4, colour);
  draw_piece(view, t, kGeoConicParabola, u0, u1, 16, colour);
}

void draw_label(const GeoDrawContext& view, const char* name, const GeoPoint& anchor, int32_t colour) {
  const GeoPixel at = geo_view_to_pixel(view, anchor);
  const int64_t w = geo_label_width(name);
  const int64_t left = at.x - w / 2, right = left + w;
  const int64_t bottom = static_cast<int64_t>(at.y) - 1, top = static_cast<int64_t>(at.y) - kLabelHeight;
  if (left > view.window_right || top > view.window_bottom || bottom < view.window_top || right < view.window_left)
    return;
  const CPRect box{static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(right),
                   static_cast<int32_t>(bottom)};
  geo_draw_text(name, box, kTextMode, colour);
}
}  // namespace

void gellipse::draw(GeoDrawContext& view, int32_t) {
  if (!is_defined() || !visible()) return;
  draw_conic(view, 1, 0);
}

void gellipse::draw_conic(GeoDrawContext& view, int32_t label_mode, int32_t colour) {
  int32_t style = line_style();
  if (shape.kind == kGeoConicEllipse && is_selected()) style += 2;
  view.line_width = static_cast<uint8_t>(style);
  const GeoTransform t = geo_conic_shape_transform(shape);
  const bool labelled = flags1 & gflag1::kLabelShown;
  switch (shape.kind) {
    case kGeoConicEllipse: {
      GeoPoint p[kSamples];
      ellipse_points(t, p);
      // Every chord is clipped and drawn, so a large ellipse stays visible
      // when the view is zoomed onto part of it; the label needs a sample
      // inside the view.
      bool seen = false;
      for (const GeoPoint& q : p) seen = seen || geo_rect_contains(view.view, q);
      for (int k = 0; k + 1 < kSamples; ++k) draw_chord(view, p[k], p[k + 1], colour);
      if (!seen || !labelled) break;
      GeoPoint anchor = shape.p0;
      if (label_mode == 0) {
        GeoPoint a1, a2;
        axis_ends(*this, &a1, &a2);
        const bool first_longer =
            geo_num_less(geo_pt_length(geo_pt_sub2(a2, shape.p0)), geo_pt_length(geo_pt_sub2(a1, shape.p0)));
        anchor = geo_pt_scale(geo_pt_add(shape.p0, first_longer ? a2 : a1), kGeoHalf);
      }
      draw_label(view, name, anchor, label_colour());
      break;
    }
    case kGeoConicHyperbola: {
      const GeoTransform mx = geo_xf_mirror_y(), my = geo_xf_mirror_x();
      draw_hyperbola_quarter(view, t, colour);
      draw_hyperbola_quarter(view, geo_xf_compose(t, mx), colour);
      draw_hyperbola_quarter(view, geo_xf_compose(t, my), colour);
      draw_hyperbola_quarter(view, geo_xf_compose(geo_xf_compose(t, mx), my), colour);
      if (labelled) draw_label(view, name, shape.p0, label_colour());
      break;
    }
    case kGeoConicParabola:
      draw_parabola_half(view, t, colour);
      draw_parabola_half(view, geo_xf_compose(t, geo_xf_mirror_x()), colour);
      if (labelled) draw_label(view, name, geo_pt_scale(geo_pt_add(shape.p0, shape.p1), kGeoHalf), label_colour());
      break;
    case kGeoConicLinePair: {
      const GeoLine l1 = geo_line_through_points(shape.p0, shape.p1, {kGeoOne, geo_num_zero(), geo_num_zero()});
      const GeoLine l2 = geo_line_through_points(shape.p0, shape.p2, {geo_num_zero(), kGeoOne, geo_num_zero()});
      geo_draw_line(view, l1.a, l1.b, l1.c, colour);
      geo_draw_line(view, l2.a, l2.b, l2.c, colour);
      break;
    }
    default:
      break;
  }
  view.line_width = 1;
}

void gellipse::fill(GeoDrawContext& view) {
  if (shape.kind > kGeoConicLinePair) return;
  GeoPoint p[kSamples];
  ellipse_points(geo_conic_shape_transform(shape), p);
  int32_t colour = (flags2 >> gflag2::kFillColourShift) & 7;
  if (view.mode == 16 && is_selected()) colour = geo_alternate_colour(colour);
  geo_fill_polygon(view, p, kSamples, colour, (flags2 >> gflag2::kFillPatternShift) & 3);
}

void gellipse::draw_extras(GeoDrawContext& view) {
  if (flags2 & gflag2::kFilled) fill(view);
}

void gellipse::draw_highlight(GeoDrawContext& view, int32_t erase) {
  if (shape.kind == kGeoConicLinePair) {
    const GeoLine lines[2] = {geo_line_through_points(shape.p0, shape.p1, {kGeoOne, geo_num_zero(), geo_num_zero()}),
                              geo_line_through_points(shape.p0, shape.p2, {geo_num_zero(), kGeoOne, geo_num_zero()})};
    for (const GeoLine& l : lines) {
      gline temporary(l);
      temporary.flags1 = flags1;
      temporary.draw_highlight(view, erase);
    }
    return;
  }
  BcdWork hx, hy, kx, ky;
  switch (shape.kind) {
    case kGeoConicEllipse:
      hx = hy = geo_num_div(kGeoOne, geo_num_sqrt(kGeoTwo));
      kx = hx, ky = hy;
      break;
    case kGeoConicHyperbola:
      hx = geo_num_cosh(kGeoOne), hy = geo_num_sinh(kGeoOne);
      kx = hx, ky = hy;
      break;
    case kGeoConicParabola:
      hx = kGeoHalf, hy = kGeoQuarter, kx = kGeoOne, ky = kGeoOne;
      break;
    default:
      return;
  }
  // The ellipse and hyperbola mirror in both axes; the parabola's two
  // pairs mirror in its axis (the standard y axis).
  const bool parabola = shape.kind == kGeoConicParabola;
  const BcdWork low = parabola ? ky : geo_num_neg(ky);
  const GeoPoint h[4] = {{hx, hy}, {geo_num_neg(hx), hy}, {kx, low}, {geo_num_neg(kx), low}};
  const GeoTransform t = geo_conic_shape_transform(shape);
  for (const GeoPoint& q : h) {
    const GeoPoint p = geo_xf_apply(t, q);
    if (!geo_rect_contains(view.view, p)) continue;
    const GeoPixel at = geo_view_to_pixel(view, p);
    if (erase)
      geo_clear_box6(at);
    else
      geo_clear_box9(at, is_selected());
  }
}

bool gellipse::bounding_rect(NumRect* out, const GeoDrawContext&) {
  if (shape.kind != kGeoConicEllipse) return false;
  // The half extents of c + u cos s + v sin s: sqrt(ux^2 + vx^2), sqrt(uy^2 + vy^2).
  const GeoPoint u = geo_pt_sub(shape.p1, shape.p0), v = geo_pt_sub(shape.p2, shape.p0);
  const GeoPoint d{geo_num_sqrt(geo_num_add(geo_num_mul(u.x, u.x), geo_num_mul(v.x, v.x))),
                   geo_num_sqrt(geo_num_add(geo_num_mul(u.y, u.y), geo_num_mul(v.y, v.y)))};
  *out = geo_rect_from_points(geo_pt_sub(shape.p0, d), geo_pt_add(shape.p0, d));
  return true;
}
