// Conic matrices: making, comparing, inverting, transforming, evaluating.
#include <cstring>

#include "firmware/geometry/numerics/kernel/geo_conic.h"
#include "firmware/geometry/numerics/number/geo_constants.h"
#include "firmware/geometry/numerics/number/geo_number.h"

namespace {
BcdWork mul(const BcdWork& a, const BcdWork& b) { return geo_num_mul(a, b); }
BcdWork add(const BcdWork& a, const BcdWork& b) { return geo_num_add(a, b); }
BcdWork sub(const BcdWork& a, const BcdWork& b) { return geo_num_sub(a, b); }
BcdWork twice(const BcdWork& a) { return geo_num_mul(kGeoTwo, a); }

// Indexes of A, B, C, D, E, F in the row-by-row record.
constexpr int kPlace[6] = {0, 1, 4, 2, 5, 8};
}  // namespace

// b, d and e are half the coefficients of x y, x and y, since each lands in two mirrored cells:
// x^2 - y = 0 is made with e = -1/2.
GeoConicMatrix geo_conic_matrix_make(const BcdWork& a, const BcdWork& b, const BcdWork& c, const BcdWork& d,
                                     const BcdWork& e, const BcdWork& f) {
  GeoConicMatrix m;
  for (BcdWork& x : m.m) x = geo_num_zero();
  geo_conic_matrix_set(&m, 0, 0, a);
  geo_conic_matrix_set(&m, 0, 1, b);
  geo_conic_matrix_set(&m, 1, 1, c);
  geo_conic_matrix_set(&m, 0, 2, d);
  geo_conic_matrix_set(&m, 1, 2, e);
  geo_conic_matrix_set(&m, 2, 2, f);
  return m;
}

// Writes the cell and its mirror, which keeps the matrix symmetric; geo_conic_matrix_coeffs relies
// on that, as it reads one triangle alone.
void geo_conic_matrix_set(GeoConicMatrix* m, int i, int j, const BcdWork& v) {
  m->m[3 * i + j] = v;
  m->m[3 * j + i] = v;
}

void geo_conic_matrix_coeffs(const GeoConicMatrix& m, BcdWork out[6]) {
  for (int k = 0; k < 6; ++k) out[k] = m.m[kPlace[k]];
}

void geo_conic_unit_circle_matrix(GeoConicMatrix* m) {
  const BcdWork zero = geo_num_zero();
  *m = geo_conic_matrix_make(kGeoOne, zero, kGeoOne, zero, zero, kGeoMinusOne);
}

void geo_conic_matrix_copy(GeoConicMatrix* dst, const GeoConicMatrix& src) { std::memcpy(dst, &src, sizeof *dst); }

// Entry by entry against the absolute tolerance t, a difference of exactly t still counting as
// equal. Two multiples of one matrix describe the same conic yet can compare as different.
int32_t geo_conic_matrix_equal(const GeoConicMatrix& m1, const GeoConicMatrix& m2, const BcdWork& t) {
  for (int k = 0; k < 9; ++k)
    if (!geo_num_less_equal(geo_num_abs(sub(m1.m[k], m2.m[k])), t)) return 0;
  return 1;
}

// Cofactors over the determinant. The coefficients are copied first, so dst may be m itself; on a
// return of 0 dst keeps what it held. For diag(1, 1, -1), det = -1 and r = -1, so the first entry
// is (F C - E^2) r = 1 and the last (A C - B^2) r = -1.
int32_t geo_conic_matrix_inverse(const GeoConicMatrix& m, GeoConicMatrix* dst) {
  BcdWork k[6];
  geo_conic_matrix_coeffs(m, k);
  const BcdWork &a = k[kConicA], &b = k[kConicB], &c = k[kConicC], &d = k[kConicD], &e = k[kConicE], &f = k[kConicF];
  // A C F - A E^2 - C D^2 - F B^2 + 2 B D E, in this grouping.
  BcdWork det = sub(mul(f, mul(c, a)), mul(e, mul(e, a)));
  det = sub(det, mul(d, mul(d, c)));
  det = sub(det, mul(f, mul(b, b)));
  det = add(det, mul(e, mul(d, twice(b))));
  if (geo_num_less(geo_num_abs(det), kGeoZeroTolerance)) return 0;
  const BcdWork r = geo_num_div(kGeoOne, det);
  *dst = geo_conic_matrix_make(mul(sub(mul(f, c), mul(e, e)), r), mul(sub(mul(e, d), mul(f, b)), r),
                               mul(sub(mul(f, a), mul(d, d)), r), mul(sub(mul(e, b), mul(d, c)), r),
                               mul(sub(mul(d, b), mul(e, a)), r), mul(sub(mul(c, a), mul(b, b)), r));
  return 1;
}

// With N the inverse of xf the result is N^T M N: a moved point is carried back before the old
// equation applies. Doubling the unit circle, N = diag(1/2, 1/2, 1) gives diag(1/4, 1/4, -1),
// which is x^2 + y^2 = 4.
void geo_conic_matrix_transform(GeoConicMatrix* m, const GeoTransform& xf) {
  BcdWork inverse[9], p[9], transposed[9];
  geo_xf_get_inverse(xf, inverse);
  geo_mat3_multiply(m->m, inverse, p);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) transposed[3 * i + j] = inverse[3 * j + i];
  geo_mat3_multiply(transposed, p, m->m);
}

BcdWork geo_conic_matrix_eval(const GeoConicMatrix& m, const GeoPoint& p) {
  BcdWork k[6];
  geo_conic_matrix_coeffs(m, k);
  const BcdWork linear = add(mul(twice(k[kConicE]), p.y), mul(twice(k[kConicD]), p.x));
  const BcdWork squares = add(mul(p.y, mul(p.y, k[kConicC])), mul(p.x, mul(p.x, k[kConicA])));
  return add(add(k[kConicF], linear), add(mul(p.y, mul(p.x, twice(k[kConicB]))), squares));
}

// With w = 1 this is the value of geo_conic_matrix_eval. Scaling x, y and w by k scales the result
// by k^2, so a tolerance on it means something only for a normalised triple.
BcdWork geo_conic_matrix_eval_h(const GeoConicMatrix& m, const BcdWork& x, const BcdWork& y, const BcdWork& w) {
  BcdWork k[6];
  geo_conic_matrix_coeffs(m, k);
  const BcdWork linear = add(mul(w, mul(y, twice(k[kConicE]))), mul(w, mul(x, twice(k[kConicD]))));
  const BcdWork squares = add(mul(y, mul(y, k[kConicC])), mul(x, mul(x, k[kConicA])));
  return add(add(mul(w, mul(w, k[kConicF])), linear), add(mul(y, mul(x, twice(k[kConicB]))), squares));
}
