/*
 * Measures gaps between points, lines and circles, and the angles of vectors. Lines are measured
 * by putting a point into their equation, so results carry the sign of the side and need unit
 * normals. For two lines the shared intersection routine first decides whether they are distinct
 * parallels, and only then is a gap computed from a foot on one of them. Angles between vectors
 * are differences of two direction angles brought back into one turn.
 */
#include "firmware/geometry/numerics/kernel/geo_distances.h"

#include "firmware/geometry/numerics/kernel/geo_point_ops.h"
#include "firmware/geometry/numerics/number/geo_constants.h"
#include "firmware/geometry/numerics/number/geo_number.h"

BcdWork geo_line_eval(const GeoPoint& x, const GeoLine& l) { return geo_num_add2(geo_pt_dot2(x, {l.a, l.b}), l.c); }

BcdWork geo_pt_distance(const GeoPoint& p, const GeoPoint& q) { return geo_pt_length(geo_pt_sub2(p, q)); }

BcdWork geo_pt_distance_exact(const GeoPoint& p, const GeoPoint& q) { return geo_pt_length(geo_pt_sub(p, q)); }

BcdWork geo_line_value(const GeoPoint& x, const GeoLine& l) { return geo_num_add(geo_pt_dot(x, {l.a, l.b}), l.c); }

BcdWork geo_dist_point_circle(const GeoPoint& x, const GeoLine& circle) {
  return geo_num_abs(geo_num_sub2(geo_pt_distance_exact(x, {circle.a, circle.b}), circle.c));
}

BcdWork geo_dist_circle_line(const GeoLine& circle, const GeoLine& l) {
  return geo_num_sub2(geo_num_abs(geo_line_value({circle.a, circle.b}, l)), circle.c);
}

BcdWork geo_dist_line_line(const GeoLine& l1, const GeoLine& l2) {
  const GeoPoint origin = {geo_num_zero(), geo_num_zero()};
  int32_t apart = 0;
  // Called only for its flag; the returned point is dropped.
  geo_line_intersect(l1, l2, origin, &apart);
  if (!apart) return geo_num_zero();
  // The sign follows l2's normal: for x = 2 and x = 5, held as (1, 0, -2) and (1, 0, -5), the foot
  // is (2, 0) and the result 2 - 5 = -3.
  return geo_line_value(geo_line_foot(origin, l1), l2);
}

BcdWork geo_dist_circle_circle(const GeoLine& c1, const GeoLine& c2) {
  const BcdWork& t = kGeoZeroTolerance;
  const BcdWork d = geo_pt_distance_exact({c2.a, c2.b}, {c1.a, c1.b});
  const BcdWork& r1 = c1.c;
  const BcdWork& r2 = c2.c;
  const BcdWork both = geo_num_add(r1, r2);
  // Circles touching from outside within the tolerance do not count as apart and fall to the last
  // line, which forms the same difference.
  if (geo_num_less(geo_num_add(both, t), d)) return geo_num_sub2(d, both);
  const BcdWork r1d = geo_num_add(r1, d);
  // The first circle lies inside the second: radii 1 and 5 with centres 2 apart leave 5 - 3 = 2.
  // Crossing circles pass all three tests, so radii 3 and 4 at distance 5 end with 5 - 7 = -2.
  if (geo_num_less(geo_num_sub(r1d, t), r2)) return geo_num_sub2(r2, r1d);
  const BcdWork r2d = geo_num_add(r2, d);
  if (geo_num_less(geo_num_sub(r2d, t), r1)) return geo_num_sub2(r1, r2d);
  return geo_num_sub2(d, both);
}

BcdWork geo_vec_angle(const GeoPoint& v) {
  BcdWork theta = geo_num_angle_of(v.x, v.y);
  // This has to precede the sign test, so that a zero carrying a minus sign is not taken round to
  // 2 pi.
  if (geo_num_is_zero(theta)) theta = geo_num_zero();
  if (geo_num_is_negative(theta)) theta = geo_num_add2(theta, kGeoTwoPi);
  return theta;
}

BcdWork geo_angle_between(const GeoPoint& u, const GeoPoint& v) {
  BcdWork d = geo_num_sub2(geo_vec_angle(v), geo_vec_angle(u));
  // From 350 to 10 degrees the difference is -340, and one full turn added makes it 20.
  if (geo_num_is_negative(d)) d = geo_num_add2(d, kGeoTwoPi);
  return d;
}

BcdWork geo_angle_at(const GeoPoint& u, const GeoPoint& v) {
  const GeoPoint a = u, b = v;
  return geo_angle_between(a, b);
}

BcdWork geo_line_intersect_point(const GeoLine& l1, const GeoLine& l2) {
  int32_t flag = 0;
  const GeoPoint origin{geo_num_zero(), geo_num_zero()};
  geo_line_intersect(l2, l1, origin, &flag);
  if (flag == 0) return geo_num_zero();
  // The foot lies on l2 and l1 is evaluated, the reverse of geo_dist_line_line: x = 2 as l1 and x
  // = 5 as l2 give 3 here and -3 there.
  return geo_line_eval(geo_line_foot(origin, l2), l1);
}

bool geo_circles_apart(const GeoCircle& c1, const GeoCircle& c2) {
  const BcdWork d = geo_pt_distance(c1.centre, c2.centre);
  // True when neither centre lies strictly inside the other circle, which crossing curves can
  // satisfy too: radii 3 and 4 at distance 5 pass.
  return !geo_num_less(d, c1.radius) && !geo_num_less(d, c2.radius);
}
