/*
 * Cuts a segment to a rectangle by region codes. geo_clip_outcode marks the edges that an end lies
 * beyond, and geo_clip_segment moves ends onto one edge after another, recomputing the moved end's
 * code, until both codes are clear or share a bit. geo_rect_meets_segment puts cheaper tests in
 * front of the same clipper.
 */
#include "firmware/geometry/numerics/clip/geo_clip.h"

#include "firmware/geometry/numerics/kernel/geo_rect.h"
#include "firmware/geometry/numerics/number/geo_constants.h"
#include "firmware/geometry/numerics/number/geo_number.h"

GeoSegment geo_segment_make(const BcdWork& x1, const BcdWork& y1, const BcdWork& x2, const BcdWork& y2) {
  return {{x1, y1}, {x2, y2}};
}

GeoSegment geo_segment_from_points(const GeoPoint& p1, const GeoPoint& p2) { return {p1, p2}; }

uint16_t geo_clip_outcode(const NumRect& rect, const BcdWork& x, const BcdWork& y) {
  uint16_t code = 0;
  // The tolerance widens the rectangle on each side, so an end that move_onto has just placed on
  // an edge does not get that edge's bit again through round-off.
  if (geo_num_less(x, geo_num_sub(rect.left, kGeoZeroTolerance))) code |= kGeoOutLeft;
  if (geo_num_less(geo_num_add(rect.right, kGeoZeroTolerance), x)) code |= kGeoOutRight;
  if (geo_num_less(y, geo_num_sub(rect.bottom, kGeoZeroTolerance))) code |= kGeoOutBelow;
  if (geo_num_less(geo_num_add(rect.top, kGeoZeroTolerance), y)) code |= kGeoOutAbove;
  return code;
}

namespace {

// One end moved onto the edge `edge` of the coordinate `along` (x for the
// left and right edges, y for the bottom and top): the other coordinate
// follows the segment from P1 when the segment is not parallel to the edge.
void move_onto(GeoPoint& moved, const GeoPoint& p1, const GeoPoint& p2, const BcdWork& edge, bool along_x) {
  const BcdWork& a1 = along_x ? p1.x : p1.y;
  const BcdWork& a2 = along_x ? p2.x : p2.y;
  const BcdWork& b1 = along_x ? p1.y : p1.x;
  const BcdWork& b2 = along_x ? p2.y : p2.x;
  const BcdWork d = geo_num_sub(a2, a1);
  // The other coordinate is worked out before either write, since `moved` is p1 or p2 itself. For
  // a nearly parallel segment it keeps its value, which avoids dividing by almost zero.
  BcdWork other = along_x ? moved.y : moved.x;
  if (geo_num_kind(d) == kGeoFinite && geo_num_less(kGeoZeroTolerance, geo_num_abs(d)))
    other = geo_num_add(b1, geo_num_div(geo_num_mul(geo_num_sub(edge, a1), geo_num_sub(b2, b1)), d));
  (along_x ? moved.y : moved.x) = other;
  (along_x ? moved.x : moved.y) = edge;
}

}  // namespace

int32_t geo_clip_segment(const GeoSegment& segment, const NumRect& rect, GeoSegment* out) {
  GeoPoint p1 = segment.start, p2 = segment.end;
  uint16_t c1 = geo_clip_outcode(rect, p1.x, p1.y), c2 = geo_clip_outcode(rect, p2.x, p2.y);
  struct Edge {
    uint16_t bit;
    const BcdWork* value;
    bool along_x;
  };
  const Edge edges[4] = {{kGeoOutLeft, &rect.left, true},
                         {kGeoOutRight, &rect.right, true},
                         {kGeoOutBelow, &rect.bottom, false},
                         {kGeoOutAbove, &rect.top, false}};
  int32_t visible = 0;
  // Four passes take one edge each and the fifth just tests the result. With a rectangle 0..10 by
  // 0..10, (-5,0)-(15,20) starts with codes 8 and 5: left gives (0,5), right (10,15), top (5,10),
  // and pass 4 finds both codes 0.
  for (int pass = 0; pass < 5; ++pass) {
    if (c1 & c2) break;
    if (c1 == 0 && c2 == 0) {
      visible = 1;
      break;
    }
    if (pass == 4) break;
    const Edge& e = edges[pass];
    // Both ends cannot carry this bit here, as the shared-bit test above would have ended the
    // loop, so one move per edge is enough.
    if (c1 & e.bit) {
      move_onto(p1, p1, p2, *e.value, e.along_x);
      c1 = geo_clip_outcode(rect, p1.x, p1.y);
    } else if (c2 & e.bit) {
      move_onto(p2, p1, p2, *e.value, e.along_x);
      c2 = geo_clip_outcode(rect, p2.x, p2.y);
    }
  }
  *out = {p1, p2};
  return visible;
}

bool geo_rect_meets_segment(const GeoPoint& p, const NumRect& r, const GeoPoint& q) {
  const auto both = [](const BcdWork& u, const BcdWork& v, const BcdWork& edge, bool below) {
    return below ? geo_num_less(u, edge) && geo_num_less(v, edge) : geo_num_less(edge, u) && geo_num_less(edge, v);
  };
  // These comparisons are exact, without the clipper's tolerance; a segment that touches an edge
  // goes on to the tests below.
  if (both(p.x, q.x, r.left, true) || both(p.x, q.x, r.right, false) || both(p.y, q.y, r.bottom, true) ||
      both(p.y, q.y, r.top, false))
    return false;
  if (geo_rect_contains2(r, p) || geo_rect_contains2(r, q)) return true;
  GeoSegment visible;
  return geo_clip_segment({p, q}, r, &visible) != 0;
}
