/*
 * Supplies the vector and line arithmetic that constructions and distances are built from. Lines
 * are made by picking a normal and solving for the constant that makes the equation 0 at a chosen
 * point. Feet and crossings then work back from a line's value at a point, which comes from the
 * distance functions, while those use the differences, dot products and lengths defined here.
 * Nothing is kept between calls. Functions that need a unit normal do not check for one, so
 * callers must supply it.
 */
#include "firmware/geometry/numerics/kernel/geo_point_ops.h"

#include "firmware/geometry/numerics/kernel/geo_distances.h"
#include "firmware/geometry/numerics/number/geo_constants.h"
#include "firmware/geometry/numerics/number/geo_number.h"

namespace {
GeoPoint unit_x() { return {kGeoOne, geo_num_zero()}; }
}  // namespace

int geo_num_sign_tol(const BcdWork& x) {
  if (geo_num_less(kGeoZeroTolerance, x)) return 1;
  if (geo_num_less(x, geo_num_neg(kGeoZeroTolerance))) return -1;
  return 0;
}

void geo_pt_zero(GeoPoint* p) { p->x = p->y = geo_num_zero(); }

GeoPoint geo_pt_add(const GeoPoint& a, const GeoPoint& b) { return {geo_num_add(a.x, b.x), geo_num_add(a.y, b.y)}; }

GeoPoint geo_pt_add2(const GeoPoint& a, const GeoPoint& b) { return {geo_num_add2(a.x, b.x), geo_num_add2(a.y, b.y)}; }

GeoPoint geo_pt_sub(const GeoPoint& a, const GeoPoint& b) { return {geo_num_sub(a.x, b.x), geo_num_sub(a.y, b.y)}; }

GeoPoint geo_pt_sub2(const GeoPoint& a, const GeoPoint& b) { return {geo_num_sub2(a.x, b.x), geo_num_sub2(a.y, b.y)}; }

GeoPoint geo_pt_neg(const GeoPoint& v) { return {geo_num_neg(v.x), geo_num_neg(v.y)}; }

GeoPoint geo_pt_scale(const GeoPoint& v, const BcdWork& k) { return {geo_num_mul(k, v.x), geo_num_mul(k, v.y)}; }

int geo_pt_add_assign(GeoPoint* p, const GeoPoint& q) {
  *p = geo_pt_add(*p, q);
  return 1;
}

int geo_pt_sub_assign(GeoPoint* p, const GeoPoint& q) {
  *p = geo_pt_sub(*p, q);
  return 1;
}

int geo_pt_scale_assign(GeoPoint* v, const BcdWork& k) {
  *v = geo_pt_scale(*v, k);
  return 1;
}

BcdWork geo_pt_dot(const GeoPoint& a, const GeoPoint& b) {
  return geo_num_add(geo_num_mul(a.x, b.x), geo_num_mul(a.y, b.y));
}

BcdWork geo_pt_dot2(const GeoPoint& a, const GeoPoint& b) {
  return geo_num_add2(geo_num_mul(a.x, b.x), geo_num_mul(a.y, b.y));
}

// Positive when b points counter-clockwise from a: (1, 0) and (0, 1) give 1. For unit vectors it
// is the sine of the angle between them.
BcdWork geo_pt_cross(const GeoPoint& a, const GeoPoint& b) {
  return geo_num_sub2(geo_num_mul(a.x, b.y), geo_num_mul(a.y, b.x));
}

BcdWork geo_pt_length(const GeoPoint& v) {
  const BcdWork sum = geo_num_add(geo_num_mul(v.x, v.x), geo_num_mul(v.y, v.y));
  const BcdWork largest = geo_pt_max_abs(v);
  // The plain root serves sums that are not finite or are large enough, and the zero vector, which
  // would otherwise be divided by its own largest part of 0.
  if (geo_num_kind(sum) != kGeoFinite || !geo_num_less(sum, kGeoSqrtFloor) || geo_num_equal(largest, geo_num_zero()))
    return geo_num_sqrt(sum);
  // The root takes any square below its floor for 0, which would make every
  // length under about 3E-8 zero: the vector scaled to its largest part.
  const GeoPoint u{geo_num_div_plain(v.x, largest), geo_num_div_plain(v.y, largest)};
  // For (3E-10, 4E-10) the scaled vector is (0.75, 1), its squares sum to 1.5625, the root is
  // 1.25, and multiplying back gives 5E-10.
  return geo_num_mul(largest, geo_num_sqrt(geo_num_add(geo_num_mul(u.x, u.x), geo_num_mul(u.y, u.y))));
}

int geo_pt_unit(GeoPoint* v) {
  const BcdWork len = geo_pt_length(*v);
  // An undefined length fails this comparison, so it takes the (1, 0) fallback as well.
  if (geo_num_less(kGeoZeroTolerance, len)) {
    const BcdWork r = geo_num_div(kGeoOne, len);
    *v = {geo_num_mul(r, v->x), geo_num_mul(r, v->y)};
  } else {
    *v = unit_x();
  }
  return 1;
}

GeoPoint geo_pt_unit_normal(const GeoPoint& v) {
  // A quarter turn to the left: (3, 4) becomes (-4, 3) and then (-0.8, 0.6). A zero vector ends as
  // (1, 0), the fallback of geo_pt_unit.
  GeoPoint n = {geo_num_neg(v.y), v.x};
  geo_pt_unit(&n);
  return n;
}

BcdWork geo_pt_max_abs(const GeoPoint& v) {
  const BcdWork ax = geo_num_abs(v.x), ay = geo_num_abs(v.y);
  return geo_num_less(ax, ay) ? ay : ax;
}

int geo_pt_equal(const GeoPoint& p, const GeoPoint& q) { return geo_num_equal(p.x, q.x) && geo_num_equal(p.y, q.y); }

GeoPoint geo_midpoint(const GeoPoint& p, const GeoPoint& q) { return geo_pt_scale(geo_pt_add(p, q), kGeoHalf); }

void geo_line_default(GeoLine* l) { *l = {kGeoOne, geo_num_zero(), geo_num_zero()}; }

GeoLine geo_line_make(const BcdWork& a, const BcdWork& b, const BcdWork& c) { return {a, b, c}; }

GeoLine geo_line_from_normal(const GeoPoint& n, const BcdWork& c) { return {n.x, n.y, c}; }

GeoLine geo_line_from_params3(const GeoParams3& params) { return {params.x, params.y, params.r}; }

GeoLine geo_line_through_point(const GeoPoint& x, const GeoPoint& n) {
  // The constant cancels n . x, so the line's value at x is 0. The length of n is kept: a normal
  // of length 2 doubles the values that are later read as distances.
  return {n.x, n.y, geo_num_neg(geo_num_add(geo_num_mul(n.x, x.x), geo_num_mul(n.y, x.y)))};
}

GeoLine geo_line_through_points(const GeoPoint& p, const GeoPoint& q, const GeoLine& fallback) {
  // From (0, 0) to (4, 0) the normal is (0, 1), so points above the line have positive values. A
  // fallback normal is used as it stands, and its length is the caller's concern.
  const GeoPoint d = geo_pt_sub(q, p);
  const GeoPoint n =
      geo_num_less(geo_pt_max_abs(d), kGeoZeroTolerance) ? GeoPoint{fallback.a, fallback.b} : geo_pt_unit_normal(d);
  return geo_line_through_point(p, n);
}

GeoLine geo_line_through_points_oriented(const GeoPoint& p, const GeoPoint& q, const GeoLine& fallback, int32_t o) {
  // Reversing the difference flips the normal but not the set of points: (0, 0) and (4, 0) with o
  // = -1 give (0, -1). An o of 0 counts as reversed.
  const GeoPoint d = o > 0 ? geo_pt_sub(q, p) : geo_pt_sub(p, q);
  const GeoPoint n =
      geo_num_less(geo_pt_max_abs(d), kGeoZeroTolerance) ? GeoPoint{fallback.a, fallback.b} : geo_pt_unit_normal(d);
  return geo_line_through_point(p, n);
}

GeoPoint geo_line_foot(const GeoPoint& x, const GeoLine& l) {
  // The value is the distance along the normal, so stepping back by it lands on the line: (1, 7)
  // and (0, 1, -4) have value 3 and foot (1, 4). A longer normal would overshoot, as its length
  // enters twice.
  return geo_pt_sub(x, geo_pt_scale({l.a, l.b}, geo_line_value(x, l)));
}

GeoPoint geo_line_foot_cancelling(const GeoPoint& x, const GeoLine& l) {
  return geo_pt_sub(x, geo_pt_scale({l.a, l.b}, geo_line_eval(x, l)));
}

GeoPoint geo_line_intersect(const GeoLine& l1, const GeoLine& l2, const GeoPoint& x, int32_t* flag) {
  *flag = 0;
  const BcdWork det = geo_pt_cross({l1.a, l1.b}, {l2.a, l2.b});
  if (!geo_num_less(geo_num_abs(det), kGeoParallelLimit)) {
    const BcdWork r = geo_num_reciprocal(det);
    // Cramer's rule: x = 2 and y = 3, held as (1, 0, -2) and (0, 1, -3), have det 1, px = 2 and py
    // = 3. The division by det makes the result independent of the normals' lengths.
    const BcdWork px = geo_num_add(geo_num_mul(l1.c, geo_num_neg(l2.b)), geo_num_mul(l2.c, l1.b));
    const BcdWork py = geo_num_sub(geo_num_mul(l1.c, l2.a), geo_num_mul(l2.c, l1.a));
    return {geo_num_mul(px, r), geo_num_mul(py, r)};
  }
  // Parallel: one line, or two apart.
  const bool same_way = geo_num_less(geo_num_zero(), geo_pt_dot({l1.a, l1.b}, {l2.a, l2.b}));
  // Opposite normals describe one line with constants of opposite sign, so l2's is turned round
  // first: (1, 0, -2) and (-1, 0, 2) give t = -2 - (-2) = 0 and count as coinciding.
  const BcdWork t = geo_num_sub(l1.c, same_way ? l2.c : geo_num_neg(l2.c));
  if (!geo_num_less(geo_num_abs(t), kGeoZeroTolerance)) *flag = 1;
  return geo_line_foot(x, l1);
}

GeoPoint geo_line_crossing(const GeoLine& l1, const GeoLine& l2, const GeoPoint& x, int32_t* flag) {
  // This also sets *flag, which stays as the answer on both early returns below.
  const GeoPoint p = geo_line_intersect(l1, l2, x, flag);
  const BcdWork det = geo_pt_cross({l1.a, l1.b}, {l2.a, l2.b});
  if (!geo_num_less(geo_num_abs(det), kGeoParallelLimit)) return p;
  const GeoPoint along{geo_num_neg(l1.b), l1.a};
  // Algebraically the same number as det, but added with geo_num_add instead of geo_num_sub2. It
  // tells how much l2's value changes for each unit walked along l1.
  const BcdWork slope = geo_pt_dot({l2.a, l2.b}, along);
  // Unit normals: the slope is a pure number, of the size of 1.
  if (geo_num_near_zero(slope, kGeoOne, num_digits_ulps(13))) return p;
  *flag = 0;
  const GeoPoint start = geo_line_origin_foot(l1);
  // The walk that brings l2's value to 0: a value of 0.5 at the start and a slope of -1E-7 give t
  // = 5E6.
  const BcdWork t = geo_num_neg(geo_num_div_plain(geo_line_eval(start, l2), slope));
  return geo_pt_add(start, geo_pt_scale(along, t));
}

int geo_line_side(const GeoPoint& x, const GeoPoint& p, const GeoPoint& q) {
  const GeoLine l = geo_line_through_points(p, q, {kGeoOne, geo_num_zero(), geo_num_zero()});
  // Only the offset from p enters, not the line's constant. When p and q coincide the normal is
  // (1, 0), so the answer tells whether x lies left of p.
  return geo_num_less(geo_pt_dot(geo_pt_sub(x, p), {l.a, l.b}), geo_num_zero()) ? -1 : 1;
}

GeoPoint geo_line_origin_foot(const GeoLine& l) {
  // At the origin the line's value is just c, so the foot is -c times the normal: (0.6, 0.8, -5)
  // gives (3, 4).
  const BcdWork minus_c = geo_num_neg(l.c);
  return {geo_num_mul(l.a, minus_c), geo_num_mul(l.b, minus_c)};
}

void geo_triple_zero(GeoLine* t) { t->a = t->b = t->c = geo_num_zero(); }

GeoLine geo_line_assign(const GeoLine& l) {
  GeoLine r;
  geo_triple_zero(&r);
  r = l;
  return r;
}

void geo_copy_record9(GeoLine* dst, const GeoLine& src) { *dst = src; }
