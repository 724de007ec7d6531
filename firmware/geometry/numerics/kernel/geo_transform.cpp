#include "firmware/geometry/numerics/kernel/geo_transform.h"

#include "firmware/geometry/numerics/kernel/geo_point_ops.h"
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
  geo_xf_update_det(&xf);
  return xf;
}

// out = a x b, each element ((0 + p0) + p1) + p2.
void product(const BcdWork* a, const BcdWork* b, BcdWork* out) {
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      BcdWork sum = geo_num_zero();
      for (int k = 0; k < 3; ++k) sum = geo_num_add(sum, geo_num_mul(a[3 * i + k], b[3 * k + j]));
      out[3 * i + j] = sum;
    }
  }
}
}  // namespace

GeoTransform geo_xf_identity() {
  const BcdWork o = geo_num_zero(), l = kGeoOne;
  return made({l, o, o, o, l, o}, {l, o, o, o, l, o});
}

void geo_xf_update_det(GeoTransform* xf) {
  const BcdWork cross = geo_num_mul(xf->m[1], xf->m[3]);
  const BcdWork diagonal = geo_num_mul(xf->m[4], xf->m[0]);
  xf->det = geo_num_sub(diagonal, cross);
  const BcdWork size = geo_num_abs(xf->det);
  xf->scale = geo_num_less(kGeoZeroTolerance, size) ? geo_num_sqrt(size) : geo_num_zero();
}

void geo_xf_invert(GeoTransform* xf) {
  for (int k = 0; k < 9; ++k) {
    const BcdWork t = xf->m[k];
    xf->m[k] = xf->inv[k];
    xf->inv[k] = t;
  }
  geo_xf_update_det(xf);
}

GeoTransform geo_xf_compose(const GeoTransform& a, const GeoTransform& b) {
  GeoTransform r = geo_xf_identity();
  product(a.m, b.m, r.m);
  product(b.inv, a.inv, r.inv);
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

GeoTransform geo_xf_rotation_about(const BcdWork& theta, const GeoPoint& centre) {
  const GeoTransform to_origin = geo_xf_translation({geo_num_neg(centre.x), geo_num_neg(centre.y)});
  GeoTransform back = to_origin;
  geo_xf_invert(&back);
  const GeoTransform turn = geo_xf_rotation_cs(geo_num_cos(theta), geo_num_sin(theta));
  return geo_xf_compose(back, geo_xf_compose(turn, to_origin));
}

GeoPoint geo_xf_apply_linear(const GeoTransform& xf, const GeoPoint& v) {
  return {geo_num_add(geo_num_mul(xf.m[1], v.y), geo_num_mul(xf.m[0], v.x)),
          geo_num_add(geo_num_mul(xf.m[4], v.y), geo_num_mul(xf.m[3], v.x))};
}

GeoPoint geo_xf_apply(const GeoTransform& xf, const GeoPoint& p) {
  return geo_pt_add(geo_xf_apply_linear(xf, p), {xf.m[2], xf.m[5]});
}
