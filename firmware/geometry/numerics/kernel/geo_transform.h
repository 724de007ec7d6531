#pragma once
// Affine maps of the plane that carry their exact inverse: every maker
// fills both matrices from closed formulas and composition multiplies the
// inverses in reverse order, so nothing is ever inverted numerically.
#include "firmware/geometry/numerics/kernel/geo_point.h"

// Row by row: m[0..2] the first row (x' = m0 x + m1 y + m2), m[3..5] the
// second, m[6..8] the third, always (0, 0, 1). det and scale describe m.
struct GeoTransform {
  BcdWork m[9];
  BcdWork inv[9];
  BcdWork det;    // m00 m11 - m01 m10
  BcdWork scale;  // sqrt|det| when |det| > 1E-10, else 0: what lengths are multiplied by
};

GeoTransform geo_xf_identity();
// det and scale from the matrix (m01 m10 formed first).
void geo_xf_update_det(GeoTransform* xf);
// Matrix and inverse exchanged.
void geo_xf_invert(GeoTransform* xf);
// b first, then a.
GeoTransform geo_xf_compose(const GeoTransform& a, const GeoTransform& b);

GeoTransform geo_xf_translation(const GeoPoint& t);
// [c -s; s c], inverse [c s; -s c] (exact only when c^2 + s^2 = 1).
GeoTransform geo_xf_rotation_cs(const BcdWork& c, const BcdWork& s);
// Counter-clockwise by theta radians about centre.
GeoTransform geo_xf_rotation_about(const BcdWork& theta, const GeoPoint& centre);

// The linear part applied to a vector; geo_xf_apply adds the translation.
GeoPoint geo_xf_apply_linear(const GeoTransform& xf, const GeoPoint& v);
GeoPoint geo_xf_apply(const GeoTransform& xf, const GeoPoint& p);
