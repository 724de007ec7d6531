#include "firmware/geometry/numerics/kernel/geo_circles.h"

#include "firmware/geometry/numerics/kernel/geo_constructions.h"
#include "firmware/geometry/numerics/kernel/geo_distances.h"
#include "firmware/geometry/numerics/kernel/geo_point_ops.h"
#include "firmware/geometry/numerics/number/geo_constants.h"
#include "firmware/geometry/numerics/number/geo_number.h"

namespace {
BcdWork square(const BcdWork& x) { return geo_num_mul(x, x); }
BcdWork of_int(int32_t i) { return geo_num_from_int(i); }
// p + k u.
GeoPoint along(const GeoPoint& p, const BcdWork& k, const GeoPoint& u) { return geo_pt_add(p, geo_pt_scale(u, k)); }
bool exactly_zero(const BcdWork& x) { return geo_num_equal(x, geo_num_zero()) != 0; }
// Tests on circles scale with their radii, so that small circles meet as
// large ones do: zero to 1E-10 of a length (of 1 for a zero length).
constexpr uint32_t kCircleUlps = num_digits_ulps(10);
BcdWork scale_of(const BcdWork& length) { return exactly_zero(length) ? kGeoOne : length; }
bool near_zero(const BcdWork& x, const BcdWork& length) {
  return geo_num_near_zero(x, scale_of(length), kCircleUlps) != 0;
}
// The root of a squared length against a length of its size: the root
// alone takes squares below 1E-15 for 0, which flattens every crossing of
// circles under about 3E-8 onto the line of centres.
BcdWork root_of_square(const BcdWork& square_length, const BcdWork& size) {
  const BcdWork s = geo_num_abs(size);
  if (exactly_zero(s) || !geo_num_less(square_length, kGeoSqrtFloor)) return geo_num_sqrt(square_length);
  return geo_num_mul(s, geo_num_sqrt(geo_num_div_plain(geo_num_div_plain(square_length, s), s)));
}
// q - p, |q - p| = d > 0, scaled to length 1 when under 1E-10: the
// kernel's unit vectors take anything that short for (1, 0).
GeoPoint offset_of(const GeoPoint& p, const GeoPoint& q, const BcdWork& d) {
  const GeoPoint v = geo_pt_sub(q, p);
  if (!geo_num_less(geo_pt_max_abs(v), kGeoZeroTolerance)) return v;
  return geo_pt_scale(v, geo_num_div_plain(kGeoOne, d));
}
}  // namespace

GeoPoint geo_circle_circle_point(const GeoPoint& c1, const BcdWork& r1, const GeoPoint& c2, const BcdWork& r2,
                                 int32_t s, const GeoPoint& r, int32_t* flag) {
  *flag = 0;
  const BcdWork d = geo_pt_length(geo_pt_sub2(c2, c1));
  const BcdWork dr = geo_num_sub(r1, r2);
  const BcdWork radius = geo_num_less(geo_num_abs(r1), geo_num_abs(r2)) ? r2 : r1;
  if (near_zero(d, radius)) {
    // Concentric: the point of the first circle nearest the reference.
    GeoPoint u = geo_pt_sub(r, c1);
    geo_pt_unit(&u);
    if (!near_zero(dr, radius)) *flag = -1;
    return along(c1, r1, u);
  }
  const BcdWork t = geo_num_sub(geo_num_sub(d, r1), r2);
  const bool outside = near_zero(t, radius);
  bool touching = outside;
  if (!touching) {
    touching = geo_num_is_negative(dr) ? near_zero(geo_num_sub(d, geo_num_sub(r2, r1)), radius)
                                       : near_zero(geo_num_sub(d, dr), radius);
  }
  if (touching) {
    GeoPoint u = offset_of(c1, c2, d);
    geo_pt_unit(&u);
    if (outside || geo_num_less(r2, r1)) return along(c1, r1, u);
    return geo_pt_sub(c1, geo_pt_scale(u, r1));
  }
  const BcdWork a = geo_num_mul(geo_num_add(d, geo_num_div_plain(geo_num_sub(square(r1), square(r2)), d)), kGeoHalf);
  const BcdWork h2 = geo_num_sub(square(r1), square(a));
  // h2 is a squared length: against r1 r2 (1 when either is zero).
  if (geo_num_is_negative(h2) || near_zero(h2, geo_num_mul(r1, r2))) {
    *flag = -1;
    return {geo_num_zero(), geo_num_zero()};
  }
  // n the unit normal on the left of C1 -> C2, u along it.
  const GeoPoint n = geo_pt_unit_normal(offset_of(c1, c2, d));
  const GeoPoint u = geo_pt_neg(geo_pt_unit_normal(n));
  return along(along(c1, a, u), geo_num_mul(root_of_square(h2, r1), of_int(s)), n);
}

GeoPoint geo_circle_line_point(const GeoPoint& c, const BcdWork& r, const GeoLine& l, int32_t s, int32_t* flag) {
  *flag = 0;
  const GeoPoint foot = geo_line_foot(c, l);
  const BcdWork e = geo_line_eval(c, l);
  // Touching on either side of the centre, to 1E-10 of the radius.
  if (near_zero(geo_num_sub(geo_num_abs(e), geo_num_abs(r)), r)) return foot;
  if (geo_num_less_equal(geo_num_abs(e), geo_num_abs(r))) {
    const GeoPoint w = geo_pt_unit_normal({l.a, l.b});
    return along(foot, geo_num_mul(root_of_square(geo_num_sub(square(r), square(e)), r), of_int(s)), w);
  }
  *flag = -1;
  return foot;
}

GeoPoint geo_offset_lines_point(const GeoLine& l1, const BcdWork& d1, const GeoLine& l2, const BcdWork& d2,
                                const GeoPoint& r, int32_t* flag) {
  return geo_line_crossing(geo_line_offset(l1, d1), geo_line_offset(l2, d2), r, flag);
}

GeoPoint geo_circle_offset_line_point(const GeoPoint& c, const BcdWork& r, const GeoLine& l, const BcdWork& k,
                                      int32_t s, int32_t* flag) {
  return geo_circle_line_point(c, r, geo_line_offset(l, k), s, flag);
}

GeoLine geo_common_tangent(const GeoPoint& c1, const BcdWork& rho, const GeoPoint& c2, const BcdWork& sigma, int32_t o,
                           int32_t* flag, const GeoLine& f) {
  *flag = 0;
  if (geo_num_is_zero(sigma) && geo_num_is_zero(rho)) return geo_line_through_points_oriented(c2, c1, f, o);
  const GeoPoint d = o == 1 ? geo_pt_sub(c1, c2) : geo_pt_sub(c2, c1);
  const BcdWork k = o == 1 ? geo_num_sub(sigma, rho) : geo_num_sub(rho, sigma);
  const BcdWork d2 = geo_pt_dot(d, d);
  if (geo_num_is_zero(d2)) {
    if (geo_num_is_zero(k)) return geo_line_by_normal_offset({f.a, f.b}, c2, sigma);
    *flag = 1;
    return f;
  }
  const BcdWork h2 = geo_num_sub(d2, square(k));
  if (geo_num_less(geo_num_div(h2, d2), geo_num_neg(kGeoZeroTolerance))) {
    *flag = 1;
    return f;
  }
  const BcdWork h = geo_num_less(h2, kGeoZeroTolerance) ? geo_num_zero() : geo_num_div(geo_num_sqrt(h2), d2);
  const BcdWork t = geo_num_div(k, d2);
  const BcdWork minus_dy = geo_num_neg(d.y);
  const BcdWork a = geo_num_sub(geo_num_mul(h, minus_dy), geo_num_mul(t, d.x));
  const BcdWork b = geo_num_add(geo_num_mul(t, minus_dy), geo_num_mul(h, d.x));
  const BcdWork c = geo_num_is_zero(rho) ? geo_num_neg(geo_num_add(geo_num_mul(a, c1.x), geo_num_mul(b, c1.y)))
                                         : geo_num_sub(sigma, geo_num_add(geo_num_mul(a, c2.x), geo_num_mul(b, c2.y)));
  return geo_line_make(a, b, c);
}
