#pragma once
// Conics of the construction recipes: an ellipse or hyperbola from its foci
// and a semi-axis or a point, a circle as a conic shape, and the quadratic
// problems of a conic meeting a line and of the lines tangent to a conic
// under linear conditions. The quadratic ones return the number found
// (0-2), write that many results (the first one first) and leave the
// others as they were; *flag is the solver's (nonzero: degenerate system).
#include <cstdint>

#include "firmware/geometry/numerics/kernel/geo_conic.h"

// Centre the midpoint, p1 at the distance a along F1 -> F2, p2 at b on the
// other axis: a = sqrt(b^2 + c^2) for kind 0, sqrt(c^2 - b^2) otherwise
// (undefined when c < b), c half the focal distance. The kind is stored
// as given.
GeoConicShape geo_conic_from_foci(const GeoPoint& f1, const GeoPoint& f2, const BcdWork& b, uint32_t kind);
// The same through the point q.
GeoConicShape geo_conic_from_foci_point(const GeoPoint& f1, const GeoPoint& f2, const GeoPoint& q, uint32_t kind);
// The circle (x0, y0, r) classified as a conic.
GeoConicShape geo_circle_conic_shape(const GeoLine& circle);
// The points of the conic on a x + b y + c = 0.
int32_t geo_conic_line_points(const GeoConicMatrix& m, const BcdWork& a, const BcdWork& b, const BcdWork& c,
                              int32_t* flag, GeoPoint* x1, GeoPoint* x2);
// On the line form `dual` of a conic (its inverse matrix): the tangent lines
// (a, b, c) with p1 a + p2 b + p3 c = 0, i.e. through (p1/p3, p2/p3).
int32_t geo_conic_tangents_through(const GeoConicMatrix& dual, const BcdWork& p1, const BcdWork& p2, const BcdWork& p3,
                                   int32_t* flag, GeoLine* l1, GeoLine* l2);
// The tangent lines with row1 . (a, b, c) = h and row2 . (a, b, c) = k.
int32_t geo_conic_tangents_2lin(const GeoConicMatrix& dual, const BcdWork row1[3], const BcdWork& h,
                                const BcdWork row2[3], const BcdWork& k, int32_t* flag, GeoLine* l1, GeoLine* l2);
