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

// out = a x b for 3 x 3 matrices row by row, each element accumulated from
// zero over k = 0, 1, 2; out must not be a or b.
void geo_mat3_multiply(const BcdWork a[9], const BcdWork b[9], BcdWork out[9]);

// Both matrices from their first two rows (the caller supplies the exact
// inverse): m00 m01 from row0, m02 from t.x, m10 m11 from row1, m12 from t.y.
GeoTransform geo_xf_make(const GeoPoint& row0, const GeoPoint& row1, const GeoPoint& t, const GeoPoint& inv_row0,
                         const GeoPoint& inv_row1, const GeoPoint& inv_t);
GeoTransform geo_xf_identity();
// Plain copies: as one block, and field by field.
void geo_copy_record60(GeoTransform* dst, const GeoTransform& src);
void geo_xf_copy(GeoTransform* dst, const GeoTransform& src);
void geo_xf_get_matrix(const GeoTransform& xf, BcdWork out[9]);
void geo_xf_get_inverse(const GeoTransform& xf, BcdWork out[9]);
// det and scale from the matrix (m01 m10 formed first).
void geo_xf_update_det(GeoTransform* xf);
// Matrix and inverse exchanged.
void geo_xf_invert(GeoTransform* xf);
// b first, then a.
GeoTransform geo_xf_compose(const GeoTransform& a, const GeoTransform& b);

GeoTransform geo_xf_translation(const GeoPoint& t);
// [c -s; s c], inverse [c s; -s c] (exact only when c^2 + s^2 = 1).
GeoTransform geo_xf_rotation_cs(const BcdWork& c, const BcdWork& s);
// The rotation that turns the unit direction v onto u.
GeoTransform geo_xf_rotation_onto(const GeoPoint& u, const GeoPoint& v);
// [sx 0; 0 sy], inverse [1/sx 0; 0 1/sy] (infinite for a factor of 0).
GeoTransform geo_xf_scaling(const BcdWork& sx, const BcdWork& sy);
// x -> -x, and y -> -y.
GeoTransform geo_xf_mirror_x();
GeoTransform geo_xf_mirror_y();
// Counter-clockwise by theta radians about centre.
GeoTransform geo_xf_rotation_about(const BcdWork& theta, const GeoPoint& centre);
// By the factor k from centre.
GeoTransform geo_xf_dilation_about(const BcdWork& k, const GeoPoint& centre);
// Moves the line (unit normal) onto the y axis, its normal onto +x.
GeoTransform geo_xf_line_to_y_axis(const GeoLine& l);
// The reflection in the line (unit normal).
GeoTransform geo_xf_reflection_line(const GeoLine& l);
// Carries l1 onto l2: the rotation about their crossing (or, when they are
// one line, about the foot of x), the shift between parallels facing the
// same way, or the reflection in the mid-line of parallels facing apart.
GeoTransform geo_xf_line_to_line(const GeoLine& l1, const GeoLine& l2, const GeoPoint& x);

// The linear part applied to a vector; geo_xf_apply adds the translation.
GeoPoint geo_xf_apply_linear(const GeoTransform& xf, const GeoPoint& v);
GeoPoint geo_xf_apply(const GeoTransform& xf, const GeoPoint& p);
// The image line, with a unit normal again (the (1, 0) fallback, c kept,
// when the normal vanishes).
GeoLine geo_xf_apply_line(const GeoTransform& xf, const GeoLine& l);
// The circle (centre x, centre y, radius): centre mapped, radius |r scale|.
GeoLine geo_xf_apply_circle(const GeoTransform& xf, const GeoLine& circle);
// The bounding rectangle of the four corners' images.
NumRect geo_xf_apply_rect(const GeoTransform& xf, const NumRect& r);
