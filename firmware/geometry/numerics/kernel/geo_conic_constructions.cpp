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
// The lines through a point q (homogeneous): u = e_i - q_i e_k and
// v = e_j - q_j e_k, with q scaled so that q_k is 1 (k = 3 for a finite
// point: u and v are then x = q1 and y = q2).
struct Pencil {
  BcdWork u[3], v[3];
  bool through(const BcdWork& p1, const BcdWork& p2, const BcdWork& p3) {
    const BcdWork p[3] = {p1, p2, p3};
    int k = 2;
    if (geo_num_is_zero(p3)) k = geo_num_less(geo_num_abs(p1), geo_num_abs(p2)) ? 1 : 0;
    if (geo_num_is_zero(p[k])) return false;
    const int i = k == 0 ? 1 : 0, j = k == 2 ? 1 : 2;
    for (int n = 0; n < 3; ++n) u[n] = v[n] = geo_num_zero();
    u[i] = v[j] = kGeoOne;
    u[k] = geo_num_neg(geo_num_div(p[i], p[k]));
    v[k] = geo_num_neg(geo_num_div(p[j], p[k]));
    return true;
  }
  GeoLine line(const BcdWork& s, const BcdWork& t) const {
    BcdWork l[3];
    for (int n = 0; n < 3; ++n) l[n] = geo_num_add(geo_num_mul(s, u[n]), geo_num_mul(t, v[n]));
    return geo_line_make(l[0], l[1], l[2]);
  }
};

// x^T D y over the full symmetric matrix.
BcdWork form(const GeoConicMatrix& d, const BcdWork (&x)[3], const BcdWork (&y)[3]) {
  BcdWork sum = geo_num_zero();
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) sum = geo_num_add(sum, geo_num_mul(geo_num_mul(x[i], d.m[3 * i + j]), y[j]));
  return sum;
}

// The size of x^T D y: the sum of its terms' magnitudes, what it cancelled
// from.
BcdWork form_size(const GeoConicMatrix& d, const BcdWork (&x)[3], const BcdWork (&y)[3]) {
  BcdWork sum = geo_num_zero();
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      sum = geo_num_add(sum, geo_num_abs(geo_num_mul(geo_num_mul(x[i], d.m[3 * i + j]), y[j])));
  return sum;
}

BcdWork largest_of(const BcdWork& a, const BcdWork& b, const BcdWork& c) {
  BcdWork m = geo_num_abs(a);
  if (geo_num_less(m, geo_num_abs(b))) m = geo_num_abs(b);
  if (geo_num_less(m, geo_num_abs(c))) m = geo_num_abs(c);
  return m;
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
  // The lines through p form a pencil s u + t v (u, v two lines through p);
  // the tangents are the roots of the binary form alpha s^2 + 2 beta s t +
  // gamma t^2. Solving it for the ratio of the larger leading coefficient
  // keeps every real root, a vertical or horizontal tangent included.
  *flag = 0;
  Pencil pencil;
  if (!pencil.through(p1, p2, p3)) {
    *flag = 1;
    return 0;
  }
  BcdWork alpha = form(dual, pencil.u, pencil.u), beta = form(dual, pencil.u, pencil.v),
          gamma = form(dual, pencil.v, pencil.v);
  BcdWork size[3] = {form_size(dual, pencil.u, pencil.u), form_size(dual, pencil.u, pencil.v),
                     form_size(dual, pencil.v, pencil.v)};
  const BcdWork largest = largest_of(alpha, beta, gamma);
  // Every line through p (a degenerate form): all three vanish at their size.
  if (num_is_zero(largest) || geo_num_near_zero(largest, largest_of(size[0], size[1], size[2]), num_digits_ulps(10))) {
    *flag = 1;
    return 0;
  }
  const auto scaled = [&](const BcdWork& x) { return geo_num_div_plain(x, largest); };
  for (BcdWork& s : size) s = scaled(s);
  alpha = scaled(alpha);
  beta = scaled(beta);
  gamma = scaled(gamma);
  const bool s_leads = !geo_num_less(geo_num_abs(alpha), geo_num_abs(gamma));
  const BcdWork& lead = s_leads ? alpha : gamma;
  if (!geo_num_less(kGeoZeroTolerance, geo_num_abs(lead))) {
    // Only the mixed term: s t = 0, the lines u and v themselves.
    *l1 = pencil.line(kGeoOne, geo_num_zero());
    *l2 = pencil.line(geo_num_zero(), kGeoOne);
    return 2;
  }
  // Each coefficient against the size it cancelled from: a point within
  // 1E-10 of the curve at the conic's size touches it, one tangent.
  BcdWork r1, r2;
  const GeoQuadraticSizes sizes{s_leads ? size[0] : size[2], geo_num_mul(kGeoTwo, size[1]),
                                s_leads ? size[2] : size[0]};
  const int count =
      geo_quadratic_roots_sized(&r1, &r2, lead, geo_num_mul(kGeoTwo, beta), s_leads ? gamma : alpha, sizes);
  // Of two, the root with the minus sign of the square root first.
  const BcdWork& first = count == 2 ? r2 : r1;
  if (count >= 1) *l1 = s_leads ? pencil.line(first, kGeoOne) : pencil.line(kGeoOne, first);
  if (count == 2) *l2 = s_leads ? pencil.line(r1, kGeoOne) : pencil.line(kGeoOne, r1);
  return count;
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
