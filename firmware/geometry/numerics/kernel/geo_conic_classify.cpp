// Classification of a general quadratic: the sign of the quadratic part's
// determinant decides ellipse or hyperbola (zero: parabola), the centre
// solves the gradient, the eigenvectors give the axes and the value at the
// centre the semi-axes; a zero value there makes two lines. The zero tests
// are relative to the size of the quadratic part (the largest of |A|, |B|,
// |C|), the value at the centre to the terms it sums, so that a conic's
// kind does not depend on its scale or place.
#include "firmware/geometry/numerics/kernel/geo_conic_classify.h"

#include <initializer_list>

#include "firmware/geometry/numerics/kernel/geo_point_ops.h"
#include "firmware/geometry/numerics/number/geo_constants.h"
#include "firmware/geometry/numerics/number/geo_number.h"

namespace {
BcdWork mul(const BcdWork& a, const BcdWork& b) { return geo_num_mul(a, b); }
BcdWork add(const BcdWork& a, const BcdWork& b) { return geo_num_add(a, b); }
BcdWork sub(const BcdWork& a, const BcdWork& b) { return geo_num_sub(a, b); }
// Every divisor below is tested against zero first, relative to its size:
// the plain division, which also divides by numbers below 1E-10.
BcdWork div(const BcdWork& a, const BcdWork& b) { return geo_num_div_plain(a, b); }
// x zero to 1E-10 of the size.
bool tiny(const BcdWork& x, const BcdWork& size) { return geo_num_near_zero(x, size, num_digits_ulps(10)) != 0; }
// The largest of |A|, |B|, |C|; 1 when all three are zero.
BcdWork quadratic_size(const BcdWork c[6]) {
  const BcdWork size =
      geo_num_max(geo_num_max(geo_num_abs(c[kConicA]), geo_num_abs(c[kConicB])), geo_num_abs(c[kConicC]));
  return geo_num_equal(size, geo_num_zero()) ? kGeoOne : size;
}
// The value at the centre is a sum whose terms may be of years squared
// while it is 1: zero when it is within the rounding of its largest term
// (1E-13 of it), so that neither a small conic near the origin nor a
// large one far out is taken for two lines.
bool value_at_centre_is_zero(const BcdWork& k, std::initializer_list<BcdWork> terms) {
  BcdWork size = geo_num_zero();
  for (const BcdWork& t : terms) size = geo_num_max(size, geo_num_abs(t));
  return geo_num_near_zero(k, size, num_digits_ulps(13)) != 0;
}
// p + k v.
GeoPoint along(const GeoPoint& p, const BcdWork& k, const GeoPoint& v) { return geo_pt_add(p, geo_pt_scale(v, k)); }

// Kind 3: the two lines through p0 on which A dx^2 + 2B dx dy + C dy^2
// vanishes, as p0 + (0, 1) or p0 + (1, slope). 0 when they are not real.
int32_t line_pair(const BcdWork c[6], GeoConicShape* shape) {
  const BcdWork &a = c[kConicA], &b = c[kConicB], &cc = c[kConicC];
  const BcdWork zero = geo_num_zero();
  shape->kind = kGeoConicLinePair;
  if (geo_num_equal(cc, zero)) {
    if (geo_num_equal(b, zero)) return 0;
    shape->p1 = geo_pt_add(shape->p0, {zero, kGeoOne});
    shape->p2 = geo_pt_add(shape->p0, {kGeoOne, div(geo_num_neg(a), mul(kGeoTwo, b))});
    return 1;
  }
  // C m^2 + 2B m + A = 0.
  const BcdWork disc = sub(mul(b, b), mul(a, cc));
  if (geo_num_is_negative(disc)) return 0;
  const BcdWork root = geo_num_sqrt(disc);
  const BcdWork minus_b = geo_num_neg(b);
  shape->p1 = geo_pt_add(shape->p0, {kGeoOne, div(add(minus_b, root), cc)});
  shape->p2 = geo_pt_add(shape->p0, {kGeoOne, div(sub(minus_b, root), cc)});
  return 1;
}
}  // namespace

int32_t geo_conic_classify(const BcdWork c[6], GeoConicShape* shape) {
  const BcdWork &a = c[kConicA], &b = c[kConicB], &cc = c[kConicC], &d = c[kConicD], &e = c[kConicE], &f = c[kConicF];
  const BcdWork size = quadratic_size(c);
  const BcdWork size2 = mul(size, size);
  const BcdWork delta = sub(mul(cc, a), mul(b, b));
  if (tiny(delta, size2)) {
    shape->kind = kGeoConicParabola;
    return geo_conic_classify_parabola(c, shape);
  }
  shape->kind = geo_num_is_negative(delta) ? kGeoConicHyperbola : kGeoConicEllipse;
  const BcdWork x0 = div(sub(mul(e, b), mul(d, cc)), delta);
  const BcdWork y0 = div(sub(mul(d, b), mul(e, a)), delta);
  shape->p0 = {x0, y0};
  // (A - C)^2 + 4 B^2, in this grouping.
  const BcdWork disc = sub(add(mul(b, mul(b, kGeoFour)), add(mul(cc, cc), mul(a, a))), mul(cc, mul(a, kGeoTwo)));
  const BcdWork r = tiny(disc, size2) ? geo_num_zero() : geo_num_sqrt(disc);
  GeoPoint u = {kGeoOne, geo_num_zero()};
  BcdWork lambda1 = a, lambda2 = cc;
  if (!tiny(b, size)) {
    u = {div(mul(add(sub(a, cc), r), kGeoHalf), b), kGeoOne};
    geo_pt_unit(&u);
    lambda1 = mul(add(add(cc, a), r), kGeoHalf);
    lambda2 = mul(sub(add(cc, a), r), kGeoHalf);
  }
  if (tiny(lambda1, size) || tiny(lambda2, size)) return 0;
  const BcdWork ye = mul(y0, e), xd = mul(x0, d);
  const BcdWork k = add(add(ye, xd), f);
  if (value_at_centre_is_zero(k, {ye, xd, f})) return line_pair(c, shape);
  const BcdWork s1 = div(geo_num_neg(k), lambda1);
  const BcdWork s2 = div(geo_num_neg(k), lambda2);
  const BcdWork semi_a = geo_num_sqrt(geo_num_abs(s1));
  const BcdWork semi_b = geo_num_sqrt(geo_num_abs(s2));
  const GeoPoint w = {geo_num_neg(u.y), u.x};
  // p1 on the axis along which -k / lambda is positive.
  if (geo_num_is_negative(s1)) {
    shape->p1 = along(shape->p0, semi_b, w);
    shape->p2 = along(shape->p0, semi_a, u);
  } else {
    shape->p1 = along(shape->p0, semi_a, u);
    shape->p2 = along(shape->p0, semi_b, w);
  }
  return 1;
}

int32_t geo_conic_classify_parabola(const BcdWork c[6], GeoConicShape* shape) {
  GeoConicMatrix m = geo_conic_matrix_make(c[kConicA], c[kConicB], c[kConicC], c[kConicD], c[kConicE], c[kConicF]);
  GeoTransform turn = geo_xf_identity();
  const BcdWork zero = geo_num_zero();
  const BcdWork size = quadratic_size(c);
  if (!tiny(c[kConicB], size)) {
    // Turn the axis of the quadratic part onto the x axis.
    const BcdWork theta = geo_num_neg(geo_num_atan(div(c[kConicC], c[kConicB])));
    turn = geo_xf_rotation_cs(geo_num_cos(theta), geo_num_sin(theta));
  } else if (tiny(c[kConicA], size)) {
    // Only y^2: the quarter turn (x, y) -> (y, -x).
    turn = geo_xf_make({zero, kGeoOne}, {kGeoMinusOne, zero}, {zero, zero}, {zero, kGeoMinusOne}, {kGeoOne, zero},
                       {zero, zero});
  }
  geo_conic_matrix_transform(&m, turn);
  BcdWork t[6];
  geo_conic_matrix_coeffs(m, t);
  if (tiny(t[kConicA], size)) return 0;
  const BcdWork d = div(t[kConicD], t[kConicA]);
  const BcdWork e = div(t[kConicE], t[kConicA]);
  const BcdWork f = div(t[kConicF], t[kConicA]);
  if (tiny(e, kGeoOne)) return 0;  // no linear term in y: parallel lines or nothing
  // (x + d)^2 = d^2 - f - 2e y in the turned frame.
  const GeoPoint vertex = {geo_num_neg(d), div(sub(mul(d, d), f), mul(e, kGeoTwo))};
  const GeoPoint focus = {vertex.x, sub(vertex.y, div(e, kGeoTwo))};
  geo_xf_invert(&turn);
  shape->p1 = geo_xf_apply(turn, focus);
  shape->p0 = geo_xf_apply(turn, vertex);
  return 1;
}

void geo_conic_shape_from_coeffs(const BcdWork c[6], GeoConicShape* shape) {
  geo_pt_zero(&shape->p0);
  geo_pt_zero(&shape->p1);
  geo_pt_zero(&shape->p2);
  if (!geo_conic_classify(c, shape)) shape->kind = kGeoConicNone;
}

void geo_conic_shape_from_matrix(const GeoConicMatrix& m, GeoConicShape* shape) {
  BcdWork c[6];
  geo_conic_matrix_coeffs(m, c);
  geo_conic_shape_from_coeffs(c, shape);
}

bool geo_xf_is_similarity(const GeoTransform& xf) {
  const BcdWork &a = xf.m[0], &b = xf.m[1], &c = xf.m[3], &d = xf.m[4];
  const BcdWork size = add(add(geo_num_abs(a), geo_num_abs(b)), add(geo_num_abs(c), geo_num_abs(d)));
  const BcdWork zero = geo_num_zero();
  if (geo_num_equal(size, zero) || geo_num_equal(xf.det, zero)) return false;
  // [a b; c d] turns and scales when a = d and b = -c, and reflects too when
  // a = -d and b = c.
  const BcdWork turn = add(geo_num_abs(sub(a, d)), geo_num_abs(add(b, c)));
  const BcdWork mirror = add(geo_num_abs(add(a, d)), geo_num_abs(sub(b, c)));
  return tiny(turn, size) || tiny(mirror, size);
}

void geo_conic_shape_transformed(const GeoConicShape& s, const GeoTransform& xf, GeoConicShape* out) {
  if (s.kind <= kGeoConicLinePair && geo_xf_is_similarity(xf)) {
    // A similarity keeps axes perpendicular and foci foci: the shape's points
    // map straight onto the image's, whatever the conic's size or place.
    const GeoPoint p2 = s.kind == kGeoConicParabola ? out->p2 : geo_xf_apply(xf, s.p2);
    *out = geo_conic_shape_make(geo_xf_apply(xf, s.p0), geo_xf_apply(xf, s.p1), p2, s.kind);
    return;
  }
  GeoConicMatrix m;
  geo_conic_unit_circle_matrix(&m);
  geo_conic_shape_to_matrix(s, &m);
  geo_conic_matrix_transform(&m, xf);
  BcdWork c[6];
  geo_conic_matrix_coeffs(m, c);
  if (!geo_conic_classify(c, out)) out->kind = kGeoConicNone;
}
