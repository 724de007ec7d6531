#pragma once
// Conics in their two forms: GeoConicShape, the three points and kind the
// model stores and edits, and GeoConicMatrix, the symmetric matrix of the
// equation A x^2 + 2B xy + C y^2 + 2D x + 2E y + F = 0 used to evaluate,
// transform and intersect. A shape of kind 0-2 is the image of a standard
// conic (x^2 + y^2 = 1, x^2 - y^2 = 1, y = x^2) under an affine map; the way
// back from a matrix to a shape is the classification (geo_conic_classify.h).
// Every sum and product is one number operation in the order written here,
// which fixes the rounding.
#include <cstdint>

#include "firmware/geometry/numerics/kernel/geo_point.h"
#include "firmware/geometry/numerics/kernel/geo_transform.h"

enum GeoConicKind : uint32_t {
  kGeoConicEllipse = 0,  // circles included
  kGeoConicHyperbola = 1,
  kGeoConicParabola = 2,
  kGeoConicLinePair = 3,
  kGeoConicNone = 4,  // a classification failed
};

// p0: centre (ellipse, hyperbola), vertex (parabola), common point (lines).
// p1: end of the first semi-axis (the transverse one of a hyperbola), the
// focus of a parabola, a further point of the first line.
// p2: only |p2 - p0| counts, as the other semi-axis; unused by a parabola
// ((0, 0) as built); a further point of the other line.
struct GeoConicShape {
  GeoPoint p0;
  GeoPoint p1;
  GeoPoint p2;
  uint32_t kind;
};

// Row by row: A B D / B C E / D E F (off-diagonal coefficients halved).
struct GeoConicMatrix {
  BcdWork m[9];
};

// The six coefficients in the order A, B, C, D, E, F.
enum GeoConicCoeff { kConicA = 0, kConicB, kConicC, kConicD, kConicE, kConicF };

// ---- shapes -----------------------------------------------------------------------
GeoConicShape geo_conic_shape_make(const GeoPoint& p0, const GeoPoint& p1, const GeoPoint& p2, uint32_t kind);
// The unit circle: (0, 0), (1, 0), (0, 1), kind 0.
void geo_conic_shape_default(GeoConicShape* shape);
// A plain copy of the record.
void geo_copy_conic_record(GeoConicShape* dst, const GeoConicShape& src);
// Vertex halfway between the focus and its foot on the directrix, kind 2.
GeoConicShape geo_conic_parabola_shape(const GeoPoint& focus, const GeoLine& directrix);
// A parabola's focus (p1) and its directrix, the line with the normal
// unit(p0 - p1) through 2 p0 - p1.
void geo_conic_parabola_directrix(const GeoConicShape& shape, GeoPoint* focus, GeoLine* directrix);
// |p1 - p0| and |p2 - p0|, the latter negated for a hyperbola.
void geo_conic_semi_axes(const GeoConicShape& shape, BcdWork* a, BcdWork* b);
// A hyperbola's (negated) b; otherwise the smaller of a and b.
BcdWork geo_conic_minor_semi_axis(const GeoConicShape& shape);
// p1 - p0 and p2 - p0.
void geo_conic_axis_vectors(const GeoConicShape& shape, GeoPoint* first, GeoPoint* second);
// The map of the standard conic of the shape's kind onto the shape: scaled
// (by the semi-axes, or 4 |p1 - p0| for a parabola), turned, then moved to p0.
GeoTransform geo_conic_shape_transform(const GeoConicShape& shape);
// The shape's matrix into *m. Kinds 0-2 transform their standard matrix,
// kind 3 is the product of its two lines; any other kind transforms what
// *m holds (callers fill it with the unit circle's matrix first).
void geo_conic_shape_to_matrix(const GeoConicShape& shape, GeoConicMatrix* m);
// A, B, C, D, E, F of the shape's matrix (built on the unit circle's).
void geo_conic_shape_coeffs(const GeoConicShape& shape, BcdWork out[6]);
// 1 when the line (a, b, c) touches the conic: its value on the standard
// conic's line form in the conic's own frame (geo_conic_frame.h) within
// 1E-10 of its size; a pair of lines keeps the value on the inverse matrix
// (the unit circle's when there is none) below 1E-10.
int32_t geo_conic_line_is_tangent(const GeoConicShape& shape, const GeoLine& line);

// ---- matrices -----------------------------------------------------------------------
// Zeroed, then each coefficient written to its places.
GeoConicMatrix geo_conic_matrix_make(const BcdWork& a, const BcdWork& b, const BcdWork& c, const BcdWork& d,
                                     const BcdWork& e, const BcdWork& f);
// Element (i, j) and (j, i) := v.
void geo_conic_matrix_set(GeoConicMatrix* m, int i, int j, const BcdWork& v);
// The six coefficients A, B, C, D, E, F.
void geo_conic_matrix_coeffs(const GeoConicMatrix& m, BcdWork out[6]);
// diag(1, 1, -1): x^2 + y^2 - 1 = 0.
void geo_conic_unit_circle_matrix(GeoConicMatrix* m);
void geo_conic_matrix_copy(GeoConicMatrix* dst, const GeoConicMatrix& src);
// 1 when every element differs by at most t (row by row, stopping at the
// first that does not).
int32_t geo_conic_matrix_equal(const GeoConicMatrix& m1, const GeoConicMatrix& m2, const BcdWork& t);
// 1 with the inverse (cofactors over the determinant) in *dst; 0 when
// |det| < 1E-10, *dst unchanged.
int32_t geo_conic_matrix_inverse(const GeoConicMatrix& m, GeoConicMatrix* dst);
// In place: the matrix of the conic's image under xf, I^T (M I) with I the
// inverse matrix of xf.
void geo_conic_matrix_transform(GeoConicMatrix* m, const GeoTransform& xf);
// The equation's left side at (x, y); the quadratic form at (x, y, w).
BcdWork geo_conic_matrix_eval(const GeoConicMatrix& m, const GeoPoint& p);
BcdWork geo_conic_matrix_eval_h(const GeoConicMatrix& m, const BcdWork& x, const BcdWork& y, const BcdWork& w);
