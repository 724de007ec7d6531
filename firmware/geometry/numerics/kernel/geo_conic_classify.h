#pragma once
// From the six coefficients of a quadratic equation back to a conic shape:
// the kind, the centre or vertex, the axes and semi-axes, or the two lines
// of a degenerate conic. A quadratic that describes no drawable conic comes
// out of the entry points as kind 4. Zero tests: 1E-10 times the size of the
// quadratic part (the largest of |A|, |B|, |C|).
#include <cstdint>

#include "firmware/geometry/numerics/kernel/geo_conic.h"

// 1 when a conic was found, else 0 with the shape written as far as the
// classification got (its kind included). c holds A, B, C, D, E, F.
int32_t geo_conic_classify(const BcdWork c[6], GeoConicShape* shape);
// The parabola branch: 1 with vertex p0 and focus p1 written, else 0; p2
// is never written.
int32_t geo_conic_classify_parabola(const BcdWork c[6], GeoConicShape* shape);
// The points zeroed, then classified; kind 4 when no conic is found.
void geo_conic_shape_from_coeffs(const BcdWork c[6], GeoConicShape* shape);
void geo_conic_shape_from_matrix(const GeoConicMatrix& m, GeoConicShape* shape);
// 1 when xf's linear part is a turn or a reflection times a non-zero factor
// (to 1E-10 of its size): rotations, reflections, translations, dilations.
bool geo_xf_is_similarity(const GeoTransform& xf);
// The image of s under xf into *out (which may be s itself): under a
// similarity the shape's points mapped one by one, under other maps through
// its matrix; the points of *out are not zeroed first, so a parabola keeps
// the p2 *out had.
void geo_conic_shape_transformed(const GeoConicShape& s, const GeoTransform& xf, GeoConicShape* out);
