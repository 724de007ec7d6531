#include "firmware/geometry/numerics/kernel/geo_conic_constructions.h"

#include "firmware/geometry/numerics/kernel/geo_conic_classify.h"
#include "firmware/geometry/numerics/kernel/geo_point_ops.h"
#include "firmware/geometry/numerics/linalg/geo_linalg.h"
#include "firmware/geometry/numerics/number/geo_constants.h"
#include "firmware/geometry/numerics/number/geo_number.h"

namespace {
BcdWork square(const BcdWork& a) { return geo_num_mul(a, a); }
BcdWork half(const BcdWork& a) { return geo_num_mul(a, kGeoHalf); }
BcdWork distance(const GeoPoint& p, const GeoPoint& q) { return geo_pt_length(geo_pt_sub2(p, q)); }
GeoPoint along(const GeoPoint& p, const BcdWork& k, const GeoPoint& v) { return geo_pt_add(p, geo_pt_scale(v, k)); }

// A problem for geo_linquad_solve, every entry zero to start.
struct LinQuad {
  GeoLqMatrix a;
  GeoLqVector b, s1, s2, v;
  GeoLqQuadric h;
  LinQuad() {
    for (auto& row : a)
      for (auto& x : row) x = geo_num_zero();
    for (auto& row : h)
      for (auto& x : row) x = geo_num_zero();
    for (int k = 0; k < 5; ++k) b[k] = s1[k] = s2[k] = v[k] = geo_num_zero();
  }
  // The conic's matrix as the quadric over the unknowns 1..3.
  void quadric(const GeoConicMatrix& m) {
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) h[i + 1][j + 1] = m.m[3 * i + j];
  }
  void row(int r, const BcdWork (&coeffs)[3], const BcdWork& rhs, int n) {
    for (int j = 0; j < n; ++j) a[r][j + 1] = coeffs[j];
    b[r] = rhs;
  }
};

// The solutions as lines, as many as were found (1 or 2).
int32_t take_lines(int count, const int32_t* flag, const LinQuad& q, GeoLine* l1, GeoLine* l2) {
  if (*flag) return count;
  if (count == 1 || count == 2) *l1 = geo_line_make(q.s1[1], q.s1[2], q.s1[3]);
  if (count == 2) *l2 = geo_line_make(q.s2[1], q.s2[2], q.s2[3]);
  return count;
}
}  // namespace

GeoConicShape geo_conic_from_foci(const GeoPoint& f1, const GeoPoint& f2, const BcdWork& b, uint32_t kind) {
  const GeoPoint centre = geo_midpoint(f1, f2);
  GeoPoint u = geo_pt_sub(f2, f1);
  geo_pt_unit(&u);
  GeoPoint e = {geo_num_neg(u.y), u.x};
  geo_pt_unit(&e);
  const BcdWork c = distance(centre, f1);
  const BcdWork a = kind == kGeoConicEllipse ? geo_num_sqrt(geo_num_add(square(b), square(c)))
                                             : geo_num_sqrt(geo_num_sub(square(c), square(b)));
  return geo_conic_shape_make(centre, along(centre, a, u), along(centre, b, e), kind);
}

GeoConicShape geo_conic_from_foci_point(const GeoPoint& f1, const GeoPoint& f2, const GeoPoint& q, uint32_t kind) {
  const BcdWork g1 = distance(f1, q), g2 = distance(f2, q), f = distance(f2, f1);
  const BcdWork focal = square(half(f));
  const BcdWork b = kind == kGeoConicEllipse
                        ? geo_num_sqrt(geo_num_sub(square(half(geo_num_add(g1, g2))), focal))
                        : geo_num_sqrt(geo_num_sub(focal, square(half(geo_num_abs(geo_num_sub(g1, g2))))));
  return geo_conic_from_foci(f1, f2, b, kind);
}

GeoConicShape geo_circle_conic_shape(const GeoLine& circle) {
  const BcdWork minus_x = geo_num_neg(circle.a), minus_y = geo_num_neg(circle.b);
  const BcdWork c[6] = {kGeoOne, geo_num_zero(),
                        kGeoOne, minus_x,
                        minus_y, geo_num_sub(geo_num_add(square(minus_x), square(minus_y)), square(circle.c))};
  GeoConicShape shape;
  geo_conic_shape_from_coeffs(c, &shape);
  return shape;
}

int32_t geo_conic_line_points(const GeoConicMatrix& m, const BcdWork& a, const BcdWork& b, const BcdWork& c,
                              int32_t* flag, GeoPoint* x1, GeoPoint* x2) {
  LinQuad q;
  q.quadric(m);
  q.row(1, {a, b, geo_num_zero()}, geo_num_neg(c), 2);
  const int count = geo_linquad_solve(q.s1, flag, 2, q.a, q.b, q.s2, q.h, 0, q.v);
  if (*flag) return count;
  if (count == 1 || count == 2) *x1 = {q.s1[1], q.s1[2]};
  if (count == 2) *x2 = {q.s2[1], q.s2[2]};
  return count;
}

int32_t geo_conic_tangents_through(const GeoConicMatrix& dual, const BcdWork& p1, const BcdWork& p2, const BcdWork& p3,
                                   int32_t* flag, GeoLine* l1, GeoLine* l2) {
  // Homogeneous: a line is fixed only up to a factor, so the solver holds
  // one coefficient at 1 (the quadric's row and column 4 stay zero).
  LinQuad q;
  q.quadric(dual);
  q.row(1, {p1, p2, p3}, geo_num_zero(), 3);
  for (int k = 1; k <= 3; ++k) q.v[k] = kGeoOne;
  const int count = geo_linquad_solve(q.s1, flag, 3, q.a, q.b, q.s2, q.h, 1, q.v);
  return take_lines(count, flag, q, l1, l2);
}

int32_t geo_conic_tangents_2lin(const GeoConicMatrix& dual, const BcdWork row1[3], const BcdWork& h,
                                const BcdWork row2[3], const BcdWork& k, int32_t* flag, GeoLine* l1, GeoLine* l2) {
  LinQuad q;
  q.quadric(dual);
  q.row(1, {row1[0], row1[1], row1[2]}, h, 3);
  q.row(2, {row2[0], row2[1], row2[2]}, k, 3);
  const int count = geo_linquad_solve(q.s1, flag, 3, q.a, q.b, q.s2, q.h, 0, q.v);
  return take_lines(count, flag, q, l1, l2);
}
