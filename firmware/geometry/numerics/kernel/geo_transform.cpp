/*
 * Makes affine maps as matrix and inverse pairs, combines them, and applies them to points, lines,
 * circles and rectangles. Simple maps fill both matrices directly, and the maps about a centre or
 * a line are composed from those. Each change of the matrix must be followed by a refresh of det
 * and scale, which the makers, inversion and composition do themselves. Points use the forward
 * matrix, lines the inverse, and circles the forward matrix with the stored scale, so a stale
 * member would show in only some kinds of image.
 */
#include "firmware/geometry/numerics/kernel/geo_transform.h"

#include <cstring>

#include "firmware/geometry/numerics/kernel/geo_distances.h"
#include "firmware/geometry/numerics/kernel/geo_point_ops.h"
#include "firmware/geometry/numerics/kernel/geo_rect.h"
#include "firmware/geometry/numerics/number/geo_constants.h"
#include "firmware/geometry/numerics/number/geo_number.h"

namespace {
// Both matrices from their first two rows; the third rows are (0, 0, 1).
GeoTransform made(const BcdWork (&m)[6], const BcdWork (&inv)[6]) {
  GeoTransform xf;
  for (int k = 0; k < 6; ++k) {
    xf.m[k] = m[k];
    xf.inv[k] = inv[k];
  }
  xf.m[6] = xf.m[7] = xf.inv[6] = xf.inv[7] = geo_num_zero();
  xf.m[8] = xf.inv[8] = kGeoOne;
  // This has to come after the matrix is filled, because det and scale are computed from m.
  geo_xf_update_det(&xf);
  return xf;
}
}  // namespace

void geo_mat3_multiply(const BcdWork a[9], const BcdWork b[9], BcdWork out[9]) {
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      BcdWork sum = geo_num_zero();
      for (int k = 0; k < 3; ++k) sum = geo_num_add(sum, geo_num_mul(a[3 * i + k], b[3 * k + j]));
      out[3 * i + j] = sum;
    }
  }
}

GeoTransform geo_xf_make(const GeoPoint& row0, const GeoPoint& row1, const GeoPoint& t, const GeoPoint& inv_row0,
                         const GeoPoint& inv_row1, const GeoPoint& inv_t) {
  return made({row0.x, row0.y, t.x, row1.x, row1.y, t.y},
              {inv_row0.x, inv_row0.y, inv_t.x, inv_row1.x, inv_row1.y, inv_t.y});
}

// A byte copy is defined only while GeoTransform stays trivially copyable and the two objects do
// not overlap.
void geo_copy_record60(GeoTransform* dst, const GeoTransform& src) { std::memcpy(dst, &src, sizeof *dst); }

void geo_xf_copy(GeoTransform* dst, const GeoTransform& src) {
  geo_xf_get_matrix(src, dst->m);
  geo_xf_get_inverse(src, dst->inv);
  // det and scale are carried over as stored, not computed again from the copied matrix.
  dst->det = src.det;
  dst->scale = src.scale;
}

void geo_xf_get_matrix(const GeoTransform& xf, BcdWork out[9]) {
  for (int k = 0; k < 9; ++k) out[k] = xf.m[k];
}

void geo_xf_get_inverse(const GeoTransform& xf, BcdWork out[9]) {
  for (int k = 0; k < 9; ++k) out[k] = xf.inv[k];
}

GeoTransform geo_xf_identity() {
  const BcdWork o = geo_num_zero(), l = kGeoOne;
  return made({l, o, o, o, l, o}, {l, o, o, o, l, o});
}

void geo_xf_update_det(GeoTransform* xf) {
  const BcdWork cross = geo_num_mul(xf->m[1], xf->m[3]);
  const BcdWork diagonal = geo_num_mul(xf->m[4], xf->m[0]);
  xf->det = geo_num_sub(diagonal, cross);
  const BcdWork size = geo_num_abs(xf->det);
  // The magnitude drops the sign a mirror gives det, so scale is never negative. A dilation by 3
  // has det 9 and scale 3; one by 1E-6 has det 1E-12, under the tolerance, and scale 0.
  xf->scale = geo_num_less(kGeoZeroTolerance, size) ? geo_num_sqrt(size) : geo_num_zero();
}

void geo_xf_invert(GeoTransform* xf) {
  for (int k = 0; k < 9; ++k) {
    const BcdWork t = xf->m[k];
    xf->m[k] = xf->inv[k];
    xf->inv[k] = t;
  }
  // The exchange leaves det and scale describing the old matrix, so both are computed again from
  // the new m.
  geo_xf_update_det(xf);
}

GeoTransform geo_xf_compose(const GeoTransform& a, const GeoTransform& b) {
  // The identity only supplies a filled object; both products below overwrite all nine elements of
  // their matrix.
  GeoTransform r = geo_xf_identity();
  geo_mat3_multiply(a.m, b.m, r.m);
  // The inverse undoes a first and b second, hence the reversed factors. Writing into r keeps the
  // output apart from the inputs, as the multiplication needs.
  geo_mat3_multiply(b.inv, a.inv, r.inv);
  geo_xf_update_det(&r);
  return r;
}

GeoTransform geo_xf_translation(const GeoPoint& t) {
  const BcdWork o = geo_num_zero(), l = kGeoOne;
  return made({l, o, t.x, o, l, t.y}, {l, o, geo_num_neg(t.x), o, l, geo_num_neg(t.y)});
}

GeoTransform geo_xf_rotation_cs(const BcdWork& c, const BcdWork& s) {
  const BcdWork o = geo_num_zero();
  return made({c, geo_num_neg(s), o, s, c, o}, {c, s, o, geo_num_neg(s), c, o});
}

GeoTransform geo_xf_rotation_onto(const GeoPoint& u, const GeoPoint& v) {
  // The dot product is the cosine and the cross product from v to u the sine. For v = (1, 0) and u
  // = (0, 1) they are 0 and 1, a quarter turn counter-clockwise. Both must be unit vectors, or the
  // stored inverse is not the true one.
  return geo_xf_rotation_cs(geo_pt_dot(u, v), geo_pt_cross(v, u));
}

namespace {
// 1/k, exact to the library's digits for every finite k that is not 0 (a
// figure scaled by 1E-11 is scaled back by 1E11); 0 and the non-finite keep
// the plane's division (an infinity, or undefined).
BcdWork inverse_factor(const BcdWork& k) {
  if (geo_num_kind(k) == kGeoFinite && !num_is_zero(k)) return geo_num_div_plain(kGeoOne, k);
  return geo_num_div(kGeoOne, k);
}
}  // namespace

GeoTransform geo_xf_scaling(const BcdWork& sx, const BcdWork& sy) {
  const BcdWork o = geo_num_zero();
  return made({sx, o, o, o, sy, o}, {inverse_factor(sx), o, o, o, inverse_factor(sy), o});
}

GeoTransform geo_xf_mirror_x() {
  const BcdWork o = geo_num_zero(), l = kGeoOne, m = kGeoMinusOne;
  // A mirror undoes itself, so the same six numbers serve as matrix and inverse.
  return made({m, o, o, o, l, o}, {m, o, o, o, l, o});
}

GeoTransform geo_xf_mirror_y() {
  const BcdWork o = geo_num_zero(), l = kGeoOne, m = kGeoMinusOne;
  return made({l, o, o, o, m, o}, {l, o, o, o, m, o});
}

namespace {
// T(centre) after `map` after T(-centre); T(centre) is T(-centre) inverted.
GeoTransform about(const GeoTransform& map, const GeoPoint& centre) {
  const GeoTransform to_origin = geo_xf_translation({geo_num_neg(centre.x), geo_num_neg(centre.y)});
  GeoTransform back = to_origin;
  geo_xf_invert(&back);
  // The inner composition acts first. A dilation by 2 about (3, 0) takes (5, 0) to (2, 0), then
  // (4, 0), then (7, 0).
  return geo_xf_compose(back, geo_xf_compose(map, to_origin));
}
}  // namespace

GeoTransform geo_xf_rotation_about(const BcdWork& theta, const GeoPoint& centre) {
  return about(geo_xf_rotation_cs(geo_num_cos(theta), geo_num_sin(theta)), centre);
}

GeoTransform geo_xf_dilation_about(const BcdWork& k, const GeoPoint& centre) {
  return about(geo_xf_scaling(k, k), centre);
}

GeoTransform geo_xf_line_to_y_axis(const GeoLine& l) {
  const GeoPoint foot = geo_line_origin_foot(l);
  // The foot of the perpendicular from the origin moves to the origin first, so the turn keeps the
  // line through it. With cosine a and sine -b the normal (a, b) becomes (a^2 + b^2, 0), which is
  // (1, 0) only for a unit normal.
  return geo_xf_compose(geo_xf_rotation_cs(l.a, geo_num_neg(l.b)), geo_xf_translation(geo_pt_neg(foot)));
}

GeoTransform geo_xf_reflection_line(const GeoLine& l) {
  const GeoTransform onto = geo_xf_line_to_y_axis(l);
  GeoTransform back = onto;
  geo_xf_invert(&back);
  // The line goes to the y axis, x changes sign, and the line goes back. For y = 2, the point (3,
  // 5) ends at (3, -1).
  return geo_xf_compose(back, geo_xf_compose(geo_xf_mirror_x(), onto));
}

GeoTransform geo_xf_line_to_line(const GeoLine& l1, const GeoLine& l2, const GeoPoint& x) {
  GeoTransform r = geo_xf_identity();
  int32_t apart = 0;
  const GeoPoint p = geo_line_intersect(l1, l2, x, &apart);
  const GeoPoint n1 = {l1.a, l1.b}, n2 = {l2.a, l2.b};
  // Lines that cross turn about p by the angle between their normals, so the direction each normal
  // faces matters as well as the line itself.
  if (!apart) {
    r = geo_xf_rotation_about(geo_angle_at(n1, n2), p);
  } else {
    // With unit normals the constants are signed distances, so dc measures the shift along the
    // normal of l1. From x - 1 = 0 to x - 4 = 0, dc = 3 and the shift is (3, 0).
    const BcdWork dc = geo_num_sub(l1.c, l2.c);
    // Normals facing apart need a reflection. For x - 1 = 0 and -x + 4 = 0, dc = -5 and the mirror
    // line is x - 2.5 = 0, which takes x = 1 to x = 4.
    if (geo_num_less(geo_num_zero(), geo_pt_dot(n1, n2)))
      r = geo_xf_translation({geo_num_mul(dc, l1.a), geo_num_mul(dc, l1.b)});
    else
      r = geo_xf_reflection_line({l1.a, l1.b, geo_num_mul(dc, kGeoHalf)});
  }
  return r;
}

GeoPoint geo_xf_apply_linear(const GeoTransform& xf, const GeoPoint& v) {
  return {geo_num_add(geo_num_mul(xf.m[1], v.y), geo_num_mul(xf.m[0], v.x)),
          geo_num_add(geo_num_mul(xf.m[4], v.y), geo_num_mul(xf.m[3], v.x))};
}

GeoPoint geo_xf_apply(const GeoTransform& xf, const GeoPoint& p) {
  GeoPoint r = geo_xf_apply_linear(xf, p);
  // The translation is added only here, so differences of points and other directions should go
  // through the linear part alone.
  geo_pt_add_assign(&r, {xf.m[2], xf.m[5]});
  return r;
}

GeoLine geo_xf_apply_line(const GeoTransform& xf, const GeoLine& l) {
  // A line is a row vector and is multiplied by the inverse from the right. Under a shift by (3,
  // 0), x - 1 = 0 gets c = -1 - 3 = -4, the line x = 4.
  const BcdWork* i = xf.inv;
  const BcdWork a = geo_num_add(geo_num_mul(l.b, i[3]), geo_num_mul(l.a, i[0]));
  const BcdWork b = geo_num_add(geo_num_mul(l.b, i[4]), geo_num_mul(l.a, i[1]));
  BcdWork c = geo_num_add(l.c, geo_num_add(geo_num_mul(l.b, i[5]), geo_num_mul(l.a, i[2])));
  const BcdWork len = geo_pt_length({a, b});
  GeoPoint n = {a, b};
  // The normal divided by its own length however short: a scaling by 1E10
  // leaves a normal of 1E-10. Only a normal of 0 (or no number) takes the
  // plane's (1, 0), its constant as it is.
  if (geo_num_kind(len) == kGeoFinite && !num_is_zero(len)) {
    const BcdWork r = geo_num_div_plain(kGeoOne, len);
    n = {geo_num_mul(r, a), geo_num_mul(r, b)};
    // c is divided by the same length as the normal; otherwise the line would move away from its
    // true place.
    c = geo_num_div_plain(c, len);
  } else {
    geo_pt_unit(&n);
  }
  return {n.x, n.y, c};
}

GeoLine geo_xf_apply_circle(const GeoTransform& xf, const GeoLine& circle) {
  // The result is always a circle, so it is the exact image only when lengths scale alike in every
  // direction. Factors 4 and 1 give scale 2, the radius factor that keeps the area right.
  return geo_line_from_normal(geo_xf_apply(xf, {circle.a, circle.b}), geo_num_abs(geo_num_mul(circle.c, xf.scale)));
}

NumRect geo_xf_apply_rect(const GeoTransform& xf, const NumRect& r) {
  const GeoPoint p = geo_xf_apply(xf, geo_rect_corner_lt(r));
  // Starting from a valid rectangle of one point lets the other corners widen it. All four are
  // needed, since after a turn any of them may be the extreme one. The valid flag of r is not
  // consulted.
  NumRect out = geo_rect_set(p.x, p.x, p.y, p.y);
  geo_rect_add_point(&out, geo_xf_apply(xf, geo_rect_corner_rt(r)));
  geo_rect_add_point(&out, geo_xf_apply(xf, geo_rect_corner_lb(r)));
  geo_rect_add_point(&out, geo_xf_apply(xf, geo_rect_corner_rb(r)));
  return out;
}
