#pragma once
// Points tied to a conic by a curve parameter, in the shape's standard
// frame (geo_conic_shape_transform): the fraction of a turn on an ellipse,
// asinh of the standard y plus 3 (right branch) or minus 3 (left branch),
// clamped to |s| <= 3, on a hyperbola, the standard x on a parabola. Also
// the projection of a free point onto the curve and the two foci.
#include <cstdint>

#include "firmware/geometry/numerics/kernel/geo_conic.h"

// The curve parameter of p (0 for kinds 3 and 4).
BcdWork geo_conic_param_of_point(const GeoConicShape& shape, const GeoPoint& p);
// The point of the curve at t (p0 for kinds 3 and 4); *status is set to 0.
GeoPoint geo_conic_point_at_param(const GeoConicShape& shape, const BcdWork& t, int32_t* status);
// Where the ray from the centre through p meets an ellipse; the point of the
// same branch with the same standard y on a hyperbola, with the same
// standard x on a parabola; p itself when there is none.
GeoPoint geo_conic_snap_point(const GeoConicShape& shape, const GeoPoint& p);
// p0 -+ c v along the focal axis; both p0 for kinds 2 and up.
void geo_conic_foci(const GeoConicShape& shape, GeoPoint* f1, GeoPoint* f2);
