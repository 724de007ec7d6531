/*
 * Builds, grows, tests and tidies axis-aligned rectangles whose top is the larger y, and finds the
 * part of an infinite line that one shows. Growth by a point or a rectangle shares one widening
 * step, used only when the target is already valid. The valid flag steers that growth alone:
 * corners, containment, overlap and line clipping read just the four numbers. Line clipping first
 * cuts the line at two opposite edges, then lets the segment clipper decide whether anything is
 * visible.
 */
#include "firmware/geometry/numerics/kernel/geo_rect.h"

#include "firmware/geometry/numerics/clip/geo_clip.h"
#include "firmware/geometry/numerics/number/geo_constants.h"
#include "firmware/geometry/numerics/number/geo_number.h"

namespace {
// -(c + k * edge) / d: the other coordinate of the line on an edge.
BcdWork on_edge(const BcdWork& k, const BcdWork& edge, const BcdWork& c, const BcdWork& d) {
  // For 2x + y - 6 = 0 at the edge y = 4, k = 1, c = -6 and d = 2 give x = -(-6 + 4) / 2 = 1.
  return geo_num_div(geo_num_neg(geo_num_add(c, geo_num_mul(k, edge))), d);
}
}  // namespace

void geo_rect_clear(NumRect* rect) {
  rect->left = rect->right = rect->top = rect->bottom = geo_num_zero();
  rect->valid = 0;
}

NumRect geo_rect_set(const BcdWork& left, const BcdWork& right, const BcdWork& top, const BcdWork& bottom) {
  return {left, right, top, bottom, 1};
}

NumRect geo_rect_from_ranges(const BcdWork x[2], const BcdWork y[2]) { return {x[0], x[1], y[1], y[0], 1}; }

NumRect geo_rect_from_points(const GeoPoint& p, const GeoPoint& q) {
  NumRect r;
  if (geo_num_less_equal(q.x, p.x)) {
    r.left = q.x;
    r.right = p.x;
  } else {
    r.left = p.x;
    r.right = q.x;
  }
  if (geo_num_less_equal(p.y, q.y)) {
    r.top = q.y;
    r.bottom = p.y;
  } else {
    r.top = p.y;
    r.bottom = q.y;
  }
  r.valid = 1;
  return r;
}

namespace {
// Four independent strict tests, each moving only its own edge outward.
void widen(NumRect* r, const NumRect& s) {
  if (geo_num_less(s.left, r->left)) r->left = s.left;
  if (geo_num_less(r->right, s.right)) r->right = s.right;
  if (geo_num_less(r->top, s.top)) r->top = s.top;
  if (geo_num_less(s.bottom, r->bottom)) r->bottom = s.bottom;
}
}  // namespace

void geo_rect_add_point(NumRect* r, const GeoPoint& p) {
  const NumRect point = {p.x, p.x, p.y, p.y, 1};
  // An empty r must be replaced, not widened: its zeros would otherwise pull the origin into the
  // result.
  if (r->valid == 0)
    *r = point;
  else
    widen(r, point);
}

void geo_rect_union(NumRect* r, const NumRect& s) {
  if (s.valid == 0) return;
  if (r->valid == 0)
    *r = s;
  else
    widen(r, s);
}

void geo_rect_copy(NumRect* dst, const NumRect& src) { *dst = src; }

GeoPoint geo_rect_corner_lt(const NumRect& r) { return {r.left, r.top}; }
GeoPoint geo_rect_corner_rt(const NumRect& r) { return {r.right, r.top}; }
GeoPoint geo_rect_corner_lb(const NumRect& r) { return {r.left, r.bottom}; }
GeoPoint geo_rect_corner_rb(const NumRect& r) { return {r.right, r.bottom}; }

int32_t geo_rect_contains(const NumRect& r, const GeoPoint& p) {
  if (geo_num_less(p.x, r.left)) return 0;
  if (geo_num_less(r.right, p.x)) return 0;
  if (geo_num_less(r.top, p.y)) return 0;
  if (geo_num_less(p.y, r.bottom)) return 0;
  return 1;
}

int32_t geo_rect_contains2(const NumRect& r, const GeoPoint& p) { return geo_rect_contains(r, p); }

int32_t geo_rects_meet(const NumRect& r1, const NumRect& r2) {
  const BcdWork& t = kGeoZeroTolerance;
  // The tolerance moves the edges of r2 outward, so a gap of 5E-11 between the two still counts as
  // touching.
  if (geo_num_less(geo_num_add(r2.right, t), r1.left)) return 0;
  if (geo_num_less(r1.right, geo_num_sub(r2.left, t))) return 0;
  if (geo_num_less(r1.top, geo_num_sub(r2.bottom, t))) return 0;
  return geo_num_less(geo_num_add(r2.top, t), r1.bottom) ? 0 : 1;
}

void geo_rect_ensure_extent(NumRect* r) {
  // The magnitude is tested, so a reversed width such as -5 is left alone, while left = right = 3
  // becomes 3 to 3.1.
  if (geo_num_less(geo_num_abs(geo_num_sub(r->right, r->left)), kGeoZeroTolerance))
    r->right = geo_num_add(r->left, kGeoTenth);
  if (geo_num_less(geo_num_abs(geo_num_sub(r->top, r->bottom)), kGeoZeroTolerance))
    r->top = geo_num_add(r->bottom, kGeoTenth);
}

BcdWork geo_rect_round_off(const BcdWork& x, const BcdWork& extent) {
  // The first test settles an x near 0 without dividing. Otherwise the ratio decides: x = 1E-6 in
  // an extent of 1E5 gives 1E-11 and becomes 0.
  return geo_num_is_zero(x) || geo_num_is_zero(geo_num_div(x, extent)) ? geo_num_zero() : x;
}

void geo_rect_round_off_edges(NumRect* r) {
  // Both extents are taken before an edge changes, so that rounding left cannot alter the width
  // that right is judged by.
  const BcdWork width = geo_num_sub(r->right, r->left), height = geo_num_sub(r->top, r->bottom);
  r->left = geo_rect_round_off(r->left, width);
  r->right = geo_rect_round_off(r->right, width);
  r->top = geo_rect_round_off(r->top, height);
  r->bottom = geo_rect_round_off(r->bottom, height);
}

int32_t geo_line_clip_to_rect(const NumRect& r, const BcdWork& a, const BcdWork& b, const BcdWork& c, uint8_t clip,
                              GeoPoint* p, GeoPoint* q) {
  GeoSegment ends;
  // Dividing by the larger coefficient keeps the quotient of the two at most 1 in magnitude, and
  // the divisor is 0 only when both are.
  if (geo_num_less(geo_num_abs(b), geo_num_abs(a))) {
    // Closer to vertical: where it crosses the top and bottom edges.
    ends = geo_segment_make(on_edge(b, r.top, c, a), r.top, on_edge(b, r.bottom, c, a), r.bottom);
  } else {
    ends = geo_segment_make(r.left, on_edge(a, r.left, c, b), r.right, on_edge(a, r.right, c, b));
  }
  GeoSegment seen;
  // Clipping runs even when clip is 0, since it also decides visibility. In a rectangle 0 to 10
  // both ways, y = x + 5 has edge ends (0, 5) and (10, 15), clipped to (0, 5) and (5, 10); clip 0
  // returns the first pair, which may reach outside r.
  if (!geo_clip_segment(ends, r, &seen)) return 0;
  const GeoSegment& out = clip ? seen : ends;
  *p = out.start;
  *q = out.end;
  return 1;
}
