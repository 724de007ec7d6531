/*
 * Decides whether segments, lines, circles and conics reach a rectangle, mostly by asking on which
 * side of the curve its corners lie. Corners on different sides settle the answer at once; for
 * circles and ellipses, corners that agree lead on to distance, diameter or edge tests that catch
 * a curve passing between them. The segment tests rest on the point-to-segment distance, and the
 * conic edge test cuts the edge's whole line first and then keeps the points on the edge. The
 * rectangle's valid flag is not read.
 */
#include "firmware/geometry/numerics/kernel/geo_visibility.h"

#include "firmware/geometry/numerics/kernel/geo_conic_constructions.h"
#include "firmware/geometry/numerics/kernel/geo_distances.h"
#include "firmware/geometry/numerics/kernel/geo_point_ops.h"
#include "firmware/geometry/numerics/kernel/geo_rect.h"
#include "firmware/geometry/numerics/number/geo_constants.h"
#include "firmware/geometry/numerics/number/geo_number.h"

namespace {
BcdWork tiny() { return geo_num_mul(kGeoZeroTolerance, kGeoZeroTolerance); }  // 1E-20
bool below_tolerance(const BcdWork& x) { return geo_num_less(x, kGeoZeroTolerance); }
BcdWork squares(const GeoPoint& v) { return geo_num_add(geo_num_mul(v.y, v.y), geo_num_mul(v.x, v.x)); }
// The corners (left, top), (right, top), (right, bottom), (left, bottom).
void corners(const NumRect& r, GeoPoint out[4]) {
  // The corners go round the rectangle, so c[k] and c[(k + 1) % 4] always bound one edge; the edge
  // loops depend on this order.
  out[0] = geo_rect_corner_lt(r);
  out[1] = geo_rect_corner_rt(r);
  out[2] = geo_rect_corner_rb(r);
  out[3] = geo_rect_corner_lb(r);
}
}  // namespace

BcdWork geo_dist_point_segment(const GeoPoint& a, const GeoPoint& b, const GeoPoint& q) {
  const GeoPoint e = geo_pt_sub(a, b);
  const GeoPoint w = geo_pt_sub(b, q);
  const BcdWork l2 = squares(e);
  // A segment this short counts as the point b, which also keeps the division below away from a
  // zero length.
  if (geo_num_less(l2, tiny())) return geo_pt_length(w);
  // tau places the foot of the perpendicular, 0 at b and 1 at a, and is then held to that range.
  // For a = (4, 0), b = (0, 0) and q = (7, 4) it is 28 / 16 = 1.75, held to 1, and the distance to
  // a is 5.
  BcdWork tau = geo_num_div_plain(geo_num_neg(geo_num_add(geo_num_mul(e.y, w.y), geo_num_mul(e.x, w.x))), l2);
  if (geo_num_is_negative(tau)) tau = geo_num_zero();
  if (geo_num_less(kGeoOne, tau)) tau = kGeoOne;
  return geo_num_sqrt(squares(geo_pt_add(geo_pt_scale(e, tau), w)));
}

int32_t geo_segment_intersect(const GeoPoint& a, const GeoPoint& b, const GeoPoint& s, const GeoPoint& e) {
  const GeoPoint d1 = geo_pt_sub(a, b);
  const GeoPoint d2 = geo_pt_sub(e, s);
  const GeoPoint w = geo_pt_sub(b, s);
  const BcdWork det = geo_num_sub(geo_num_mul(d2.y, d1.x), geo_num_mul(d2.x, d1.y));
  // Parallel or vanishing segments have no single crossing, so their ends are tested instead: two
  // that overlap always have an end of one on the other. The ends of a-b come first, so 2 wins
  // over 1 when both would apply.
  if (geo_num_less(geo_num_abs(det), tiny())) {
    if (below_tolerance(geo_dist_point_segment(e, s, b))) return 2;
    if (below_tolerance(geo_dist_point_segment(e, s, a))) return 2;
    if (below_tolerance(geo_dist_point_segment(a, b, s))) return 1;
    return below_tolerance(geo_dist_point_segment(a, b, e)) ? 1 : 0;
  }
  const BcdWork r = geo_num_div_plain(kGeoOne, det);
  // u runs from s to e and v from b to a. With a = (4, 0), b = (0, 0), s = (1, -1) and e = (1, 3),
  // det is 16, u and v are both 0.25, and the crossing is (1, 0).
  const BcdWork u = geo_num_mul(r, geo_num_sub(geo_num_mul(w.y, d1.x), geo_num_mul(w.x, d1.y)));
  const BcdWork v = geo_num_mul(r, geo_num_sub(geo_num_mul(w.y, d2.x), geo_num_mul(w.x, d2.y)));
  if (geo_num_is_negative(u) || geo_num_less(kGeoOne, u) || geo_num_is_negative(v) || geo_num_less(kGeoOne, v))
    return 0;
  const GeoPoint x = geo_pt_add(s, geo_pt_scale(d2, u));
  // Only the ends of a-b give 2; a crossing at s or e that is not also an end of a-b gives 1.
  if (below_tolerance(geo_pt_length(geo_pt_sub2(x, b))) || below_tolerance(geo_pt_length(geo_pt_sub2(x, a)))) return 2;
  return 1;
}

int32_t geo_segment_meets_rect(const GeoPoint& p, const GeoPoint& q, const NumRect& r) {
  // Both ends beyond the same edge rule out any contact. Segments that pass may still miss a
  // corner diagonally, so this only saves work.
  if (geo_num_less(p.x, r.left) && geo_num_less(q.x, r.left)) return 0;
  if (geo_num_less(r.right, p.x) && geo_num_less(r.right, q.x)) return 0;
  if (geo_num_less(p.y, r.bottom) && geo_num_less(q.y, r.bottom)) return 0;
  if (geo_num_less(r.top, p.y) && geo_num_less(r.top, q.y)) return 0;
  if (geo_rect_contains2(r, p) || geo_rect_contains2(r, q)) return 1;
  GeoPoint c[4];
  corners(r, c);
  // The edges top, right, bottom, left.
  for (int k = 0; k < 4; ++k)
    if (geo_segment_intersect(p, q, c[k], c[(k + 1) % 4]) != 0) return 1;
  return 0;
}

int32_t geo_line_meets_rect(const GeoLine& l, const NumRect& r) {
  GeoPoint c[4];
  corners(r, c);
  const int s0 = geo_num_sign_tol(geo_num_add2(geo_pt_dot2({l.a, l.b}, c[0]), l.c));
  if (s0 == 0) return 1;
  // (right, bottom), (right, top), (left, bottom) in turn.
  constexpr int kOrder[] = {2, 1, 3};
  for (int k : kOrder)
    if (geo_num_sign_tol(geo_line_eval(c[k], l)) != s0) return 1;
  return 0;
}

int32_t geo_circle_meets_rect(const NumRect& r, const GeoLine& circle) {
  const GeoPoint centre = {circle.a, circle.b};
  const BcdWork& radius = circle.c;
  GeoPoint c[4];
  corners(r, c);
  BcdWork d[4];
  int inside = 0;  // corners strictly inside the circle
  for (int k = 0; k < 4; ++k) {
    d[k] = geo_pt_length(geo_pt_sub2(c[k], centre));
    inside += geo_num_less(d[k], radius) ? 1 : 0;
  }
  // The centre test must come first: a circle of radius 1 well inside a large rectangle has no
  // corner inside it and lies far from the edges, so the tests below would answer 0. With the
  // centre in r, the curve misses r only when it encloses all four corners.
  if (geo_rect_contains2(r, centre)) return inside < 4 ? 1 : 0;
  if (inside == 4) return 0;
  if (inside > 0) return 1;
  BcdWork edge = geo_dist_point_segment(c[0], c[1], centre);
  BcdWork far = d[0];
  for (int k = 1; k < 4; ++k) {
    const BcdWork e = geo_dist_point_segment(c[k], c[(k + 1) % 4], centre);
    if (geo_num_less(e, edge)) edge = e;
    if (geo_num_less(far, d[k])) far = d[k];
  }
  // Here the centre is outside r and no corner is inside the circle, so the curve can only bulge
  // in through an edge. With r from 0 to 10 both ways and centre (-3, 5), the nearest edge is 3
  // away: radius 4 meets it, radius 2 does not.
  return geo_num_less_equal(radius, far) && geo_num_less_equal(edge, radius) ? 1 : 0;
}

int32_t geo_pt_on_segment(const GeoPoint& x, const GeoPoint& p, const GeoPoint& b) {
  const BcdWork sum = geo_num_add(geo_pt_length(geo_pt_sub(x, p)), geo_pt_length(geo_pt_sub(x, b)));
  const BcdWork gap = geo_num_abs(geo_num_sub(sum, geo_pt_length(geo_pt_sub(p, b))));
  // The tolerance bounds the extra path length, not the sideways distance. Halfway along a segment
  // of length 10, a point 1E-5 to the side adds only about 2E-11 and counts as on it.
  return geo_num_less_equal(gap, kGeoZeroTolerance) ? 1 : 0;
}

int32_t geo_pt_nearer_than_line(const GeoPoint& p, const GeoPoint& q, const GeoLine& l) {
  // The magnitude of this value is the distance from p to the line only when the normal (a, b) has
  // length 1.
  const BcdWork value = geo_num_add(geo_num_add(geo_num_mul(l.a, p.x), geo_num_mul(l.b, p.y)), l.c);
  return geo_num_less(geo_pt_length(geo_pt_sub(q, p)), geo_num_abs(value)) ? 1 : 0;
}

int32_t geo_parabola_meets_rect(const GeoConicShape& shape, const NumRect& r) {
  GeoPoint focus;
  GeoLine directrix;
  geo_conic_parabola_directrix(shape, &focus, &directrix);
  const GeoPoint c[4] = {geo_rect_corner_lt(r), geo_rect_corner_rt(r), geo_rect_corner_lb(r), geo_rect_corner_rb(r)};
  const int32_t first = geo_pt_nearer_than_line(c[0], focus, directrix);
  // The first corner sets the side, and one corner that differs is enough. A corner exactly on the
  // curve counts as not nearer.
  for (int k = 1; k < 4; ++k)
    if (geo_pt_nearer_than_line(c[k], focus, directrix) != first) return 1;
  return 0;
}

int32_t geo_conic_meets_rect(const GeoConicShape& shape, const NumRect& r) {
  // The parabola leaves first, because the steps below take p0 as a centre and p1 and p2 as ends
  // of the axes.
  if (shape.kind == kGeoConicParabola) return geo_parabola_meets_rect(shape, r);
  // The two diameters along the axes.
  const GeoPoint double_centre = geo_pt_scale(shape.p0, kGeoTwo);
  // Doubling the centre and subtracting an end gives the opposite end: centre (5, 5) and end (8,
  // 5) give (2, 5).
  const GeoPoint a1 = geo_pt_sub(double_centre, shape.p1), a2 = geo_pt_sub(double_centre, shape.p2);
  GeoConicMatrix m;
  geo_conic_unit_circle_matrix(&m);
  geo_conic_shape_to_matrix(shape, &m);
  GeoPoint c[4];
  corners(r, c);
  int negative = 0;
  for (const GeoPoint& corner : c) negative += geo_num_is_negative(geo_conic_matrix_eval(m, corner)) ? 1 : 0;
  if (negative == 4) return 0;  // r lies inside the ellipse
  if (negative > 0) return 1;
  // No corner is inside the ellipse here, so a diameter that reaches r brings inner points into it
  // and the curve must pass through. This also catches an ellipse lying wholly within r.
  if (geo_segment_meets_rect(a1, shape.p1, r) || geo_segment_meets_rect(a2, shape.p2, r)) return 1;
  // The edges top, right, bottom, left.
  for (int k = 0; k < 4; ++k) {
    GeoPoint x1 = c[k], x2 = c[k];
    // An edge can still cut the curve away from both diameters. Only the count matters; the points
    // are dropped.
    if (geo_segment_conic_points(c[k], c[(k + 1) % 4], m, &x1, &x2) != 0) return 1;
  }
  return 0;
}

int32_t geo_segment_conic_points(const GeoPoint& p1, const GeoPoint& p2, const GeoConicMatrix& m, GeoPoint* x1,
                                 GeoPoint* x2) {
  GeoLine fallback;
  geo_line_default(&fallback);
  const GeoLine l = geo_line_through_points(p1, p2, fallback);
  int32_t flag = 0;
  const int32_t n = geo_conic_line_points(m, l.a, l.b, l.c, &flag, x1, x2);
  if (flag) return 0;
  // x2 is tested first so that, when it alone lies on the segment, it can be moved into *x1, where
  // callers expect a single point.
  if (n == 2 && geo_pt_on_segment(*x2, p1, p2)) {
    if (geo_pt_on_segment(*x1, p1, p2)) return 2;
    *x1 = *x2;
    return 1;
  }
  // A count of 2 arrives here only when x2 is off the segment, so x1 alone decides between 1 and
  // 0.
  if (n == 1 || n == 2) return geo_pt_on_segment(*x1, p1, p2);
  return 0;
}
