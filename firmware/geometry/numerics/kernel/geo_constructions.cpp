/*
 * Builds lines by choosing a normal and then solving for the constant term that puts the line
 * through a given point; points come from steps along unit vectors or from feet on lines. Vector,
 * foot and crossing work is handed to the point operations, so their fallbacks for degenerate
 * input reach the results here. Most functions return a new record, and only the normalisation
 * rewrites its line in place. Distances and offsets are true lengths only while the normal has
 * length 1.
 */
#include "firmware/geometry/numerics/kernel/geo_constructions.h"

#include "firmware/geometry/numerics/kernel/geo_point_ops.h"
#include "firmware/geometry/numerics/kernel/geo_transform.h"
#include "firmware/geometry/numerics/number/geo_constants.h"
#include "firmware/geometry/numerics/number/geo_number.h"

namespace {
// c - (-d): the offset as the constructions compute it.
BcdWork plus_offset(const BcdWork& c, const BcdWork& d) { return geo_num_sub(c, geo_num_neg(d)); }

bool vanishes(const GeoPoint& v) { return geo_num_less(geo_pt_max_abs(v), kGeoZeroTolerance); }
}  // namespace

GeoLine geo_line_at_angle(const GeoPoint& x, const BcdWork& theta, const GeoPoint& v) {
  const GeoTransform turn = geo_xf_rotation_cs(geo_num_cos(theta), geo_num_sin(theta));
  return geo_line_through_point(x, geo_xf_apply_linear(turn, v));
}

GeoLine geo_line_at_angle_offset(const GeoPoint& x, const BcdWork& theta, const GeoPoint& v, const BcdWork& d) {
  const GeoLine l = geo_line_at_angle(x, theta, v);
  return {l.a, l.b, plus_offset(l.c, d)};
}

GeoLine geo_line_by_direction(const GeoPoint& x, const GeoPoint& direction, const BcdWork& d) {
  // For direction (1, 0), x = (2, 3) and d = 1 the normal is (0, 1) and the constant -3 + 1 = -2,
  // the line y = 2: a positive d moves the line against its normal.
  const GeoPoint n = geo_pt_unit_normal(direction);
  const GeoLine l = geo_line_through_point(x, n);
  return {n.x, n.y, plus_offset(l.c, d)};
}

GeoLine geo_line_by_normal_offset(const GeoPoint& n, const GeoPoint& x, const BcdWork& d) {
  return {n.x, n.y, plus_offset(geo_pt_dot(geo_pt_neg(n), x), d)};
}

// Subtracting moves the line along its normal: y = 3 held as (0, 1, -3) with k = 1 becomes (0, 1,
// -4), the line y = 4.
GeoLine geo_line_offset(const GeoLine& l, const BcdWork& k) { return {l.a, l.b, geo_num_sub(l.c, k)}; }

GeoPoint geo_point_towards(const GeoPoint& p, const GeoPoint& q, const BcdWork& r) {
  GeoPoint u = geo_pt_sub(q, p);
  geo_pt_unit(&u);
  return geo_pt_add(p, geo_pt_scale(u, r));
}

GeoPoint geo_foot_on_offset_line(const GeoPoint& x, const GeoLine& l, const BcdWork& k) {
  return geo_line_foot(x, geo_line_offset(l, k));
}

GeoLine geo_perpendicular_bisector(const GeoPoint& p, const GeoPoint& q, const GeoPoint& f) {
  GeoLine r;
  geo_line_default(&r);
  GeoPoint d = geo_pt_sub(q, p);
  if (!vanishes(d)) {
    geo_pt_unit(&d);
    // With d as the normal, p lies on the negative side and q on the positive one: (0, 0) and (4,
    // 0) give (1, 0, -2), whose values there are -2 and 2.
    r = geo_line_through_point(geo_midpoint(p, q), d);
  } else {
    r = geo_line_through_point(p, f);
  }
  return r;
}

GeoPoint geo_reflect_point(const GeoPoint& p, const GeoLine& l) {
  const GeoPoint foot = geo_line_foot(p, l);
  // Twice the step to the foot carries p across: (5, 1) in the line x = 2 has its foot at (2, 1),
  // a step of (-3, 0), and lands on (-1, 1).
  return geo_pt_add(p, geo_pt_scale(geo_pt_sub(foot, p), kGeoTwo));
}

GeoPoint geo_bisector_normal(const GeoPoint& n1, const GeoPoint& n2, uint8_t* flag) {
  *flag = 0;
  GeoPoint s = geo_pt_add(n1, n2);
  if (!vanishes(s)) {
    geo_pt_unit(&s);
    return s;
  }
  // Nothing is left to turn when n2 vanishes as well, so it is returned unscaled with *flag 0; a
  // caller cannot count on a unit normal in that case.
  if (vanishes(n2)) return n2;
  *flag = 1;
  return geo_pt_unit_normal(n2);
}

GeoLine geo_angle_bisector(const GeoLine& l1, int32_t s1, const GeoLine& l2, int32_t s2, uint8_t* flag) {
  GeoPoint n1 = {l1.a, l1.b}, n2 = {l2.a, l2.b};
  if (s1 == -1) n1 = geo_pt_neg(n1);
  if (s2 == -1) n2 = geo_pt_neg(n2);
  const GeoPoint m = geo_bisector_normal(n1, n2, flag);
  int32_t apart = 0;
  // The signs affect only the normal: a line and its negation hold the same points, so the
  // crossing is taken from the lines as given.
  const GeoPoint p = geo_line_intersect(l1, l2, {geo_num_zero(), geo_num_zero()}, &apart);
  return geo_line_through_point(p, m);
}

GeoLine geo_line_negate(const GeoLine& l) { return {geo_num_neg(l.a), geo_num_neg(l.b), geo_num_neg(l.c)}; }

void geo_line_normalize(GeoLine* l) {
  const BcdWork len = geo_pt_length({l->a, l->b});
  if (geo_num_less(len, kGeoZeroTolerance)) return;
  const BcdWork r = geo_num_div(kGeoOne, len);
  // The constant must shrink with the normal or the line would move: (3, 4, 10) has length 5 and
  // becomes (0.6, 0.8, 2).
  l->c = geo_num_mul(r, l->c);
  l->a = geo_num_mul(l->a, r);
  l->b = geo_num_mul(l->b, r);
}
