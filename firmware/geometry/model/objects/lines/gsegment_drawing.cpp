// How segments, vectors and rays are drawn: the shaft and its label, the
// congruence tick marks of a segment, the arrow head of a vector and the
// ray up to the edge of the view.

#include "firmware/geometry/model/objects/lines/gsegment.h"
#include "firmware/geometry/numerics/clip/geo_clip.h"
#include "firmware/geometry/numerics/draw/geo_draw_context.h"
#include "firmware/geometry/numerics/draw/geo_draw_lines.h"
#include "firmware/geometry/numerics/kernel/geo_point_ops.h"
#include "firmware/geometry/numerics/number/geo_constants.h"
#include "firmware/geometry/numerics/number/geo_number.h"

namespace {
// Both coordinates have to be finite; the draw methods give up when either end fails this test.
bool finite_point(const GeoPoint& p) { return geo_num_kind(p.x) == kGeoFinite && geo_num_kind(p.y) == kGeoFinite; }

// The direction of v at the given length. The scaling works on a copy, so the caller's vector
// keeps its own length.
GeoPoint unit_scaled(const GeoPoint& v, const BcdWork& length) {
  GeoPoint u = v;
  geo_pt_unit(&u);
  return geo_pt_scale(u, length);
}

// The arrow head's size for a line style: wider lines get larger heads.
BcdWork head_factor(int32_t style) {
  // The factor multiplies both the length and the half width of the head in gvector::draw; style 3
  // gives 3 / 2 = 1.5.
  switch (style) {
    case 1:
      return kGeoOne;
    case 3:
      return geo_num_div(kGeoThree, kGeoTwo);
    case 5:
      return kGeoTwo;
    default:
      return geo_num_from_int(style);
  }
}
}  // namespace

// is_defined() is asked before start and end are followed, because they are read here without a
// null test. The answer tells gvector::draw whether there is a shaft to put a head on.
bool gsegment::draw_shaft(GeoDrawContext& view, int32_t alternate) {
  if (!is_defined() || !visible()) return false;
  const GeoPoint a = start->point(), b = end->point();
  if (!finite_point(a) || !finite_point(b)) return false;
  view.line_width = static_cast<uint8_t>(draw_width(view));
  geo_draw_segment(view, geo_segment_from_points(a, b), draw_colour(alternate));
  // The width goes back to 1 before the label, so neither the label nor the arrow head drawn later
  // takes the shaft's width.
  view.line_width = 1;
  if (flags1 & gflag1::kLabelShown) draw_label(view, a, b);
  return true;
}

void gsegment::draw(GeoDrawContext& view, int32_t alternate) { draw_shaft(view, alternate); }

// Ticks stand 6 pixels apart along the segment and reach 9 pixels to each side of it; k turns
// those pixel counts into plane lengths, so the marks keep their size at every zoom. The points
// are read without a test, so both must be set and defined before the call.
void gsegment::draw_ticks(const GeoDrawContext& view) const {
  const BcdWork k = geo_view_pixel_size(view);
  const GeoPoint a = start->point(), b = end->point();
  const GeoPoint d = geo_pt_sub(b, a);
  GeoPoint m = geo_midpoint(a, b);
  const GeoPoint u = unit_scaled(d, geo_num_mul(geo_num_from_int(6), k));
  const GeoPoint n = geo_pt_scale(geo_pt_unit_normal(d), geo_num_mul(geo_num_from_int(9), k));
  // An even count leaves the midpoint between the two middle ticks.
  if (group % 2 == 0) m = geo_pt_sub(m, geo_pt_scale(u, kGeoHalf));
  for (int32_t i = 0; i < group; ++i) {
    // Ticks alternate outwards from m. For group 3 the steps are 0, 1, 1, giving m, m + u, m - u.
    // For group 4 m has moved back by u / 2, and the steps 0, 1, 1, 2 put ticks at -0.5, +0.5,
    // -1.5 and +1.5 u from the midpoint.
    const GeoPoint step = geo_pt_scale(u, geo_num_from_int((i + 1) / 2));
    const GeoPoint centre = i % 2 == 0 ? geo_pt_sub(m, step) : geo_pt_add(m, step);
    GeoSegment tick;
    // Clipping comes before the conversion to pixels; a tick wholly outside the view is skipped
    // and the others are still drawn.
    if (!geo_clip_segment(geo_segment_from_points(geo_pt_add(centre, n), geo_pt_sub(centre, n)), view.view, &tick))
      continue;
    int32_t px[4];
    geo_view_segment_to_pixels(view, tick, px);
    geo_draw_line_px(view, px[0], px[1], px[2], px[3], line_colour());
  }
}

void gvector::draw(GeoDrawContext& view, int32_t alternate) {
  if (!draw_shaft(view, alternate)) return;
  const BcdWork k = geo_view_pixel_size(view);
  const GeoPoint tip = end->point();
  const GeoPoint d = geo_pt_sub(tip, start->point());
  // A vector of 5 pixels or less gets no head, only its shaft.
  if (!geo_num_less(geo_num_mul(geo_num_from_int(5), k), geo_pt_length(d))) return;
  const BcdWork f = head_factor(line_style());
  const BcdWork fk = geo_num_mul(f, k);
  // The head's base lies 12 f pixels behind the tip and the wings 6 f pixels to either side: 18
  // and 9 pixels for style 3.
  const GeoPoint base = geo_pt_sub(tip, unit_scaled(d, geo_num_mul(geo_num_from_int(12), fk)));
  const GeoPoint wing = geo_pt_scale(geo_pt_unit_normal(d), geo_num_mul(geo_num_from_int(6), fk));
  geo_draw_segment(view, geo_segment_from_points(geo_pt_sub(base, wing), tip), line_colour());
  geo_draw_segment(view, geo_segment_from_points(geo_pt_add(base, wing), tip), line_colour());
}

void gsemi_infinite_line::draw(GeoDrawContext& view, int32_t alternate) {
  if (!is_defined() || !visible()) return;
  const GeoPoint a = start->point(), b = end->point();
  if (!finite_point(a) || !finite_point(b)) return;
  const GeoLine fallback{kGeoOne, geo_num_zero(), geo_num_zero()};
  // The line is taken afresh from the two points. geo_draw_ray gets the start and this line but
  // not b, so the order a, b matters: swapping them turns the normal round. The fallback has
  // normal (1, 0).
  const GeoLine l = geo_line_through_points(a, b, fallback);
  view.line_width = static_cast<uint8_t>(draw_width(view));
  geo_draw_ray(view, a, l.a, l.b, l.c, draw_colour(alternate));
  view.line_width = 1;
  if (flags1 & gflag1::kLabelShown) draw_label(view, a, b);
}

char* gvector::name_text(char* buffer) const { return geo_prefixed_name(buffer, "vector ", name); }

char* gvector::snap_text(char* buffer) const { return geo_prefixed_name(buffer, "snap to vector", name); }

char* gsemi_infinite_line::name_text(char* buffer) const { return geo_prefixed_name(buffer, "ray ", name); }

char* gsemi_infinite_line::snap_text(char* buffer) const { return geo_prefixed_name(buffer, "snap to ray", name); }
