#pragma once
// Circles met by circles and lines, and common tangents: each operation
// gives one of the solutions, chosen by a sign s (+1 or -1) or an
// orientation o; the caller calls again for the other. *flag reports the
// missing case (-1 for no crossing, 1 for no tangent or distinct
// parallels) and the result is then the documented fallback.
#include <cstdint>

#include "firmware/geometry/numerics/kernel/geo_point.h"

// A point on both circles: s = +1 left of C1 -> C2, -1 right; touching
// circles give their contact point whatever s. Concentric circles give the
// point of the first nearest r (flag -1 unless they are the same circle);
// circles that do not meet (0, 0) with flag -1. Lengths are compared to
// 1E-10 of the larger radius, the squared half chord to 1E-10 r1 r2.
GeoPoint geo_circle_circle_point(const GeoPoint& c1, const BcdWork& r1, const GeoPoint& c2, const BcdWork& r2,
                                 int32_t s, const GeoPoint& r, int32_t* flag);
// A point on the circle and the line, s = +1 along the line's direction
// from the centre's foot; a line within 1E-10 r of touching, or no
// crossing: the foot, flag -1 for the latter.
GeoPoint geo_circle_line_point(const GeoPoint& c, const BcdWork& r, const GeoLine& l, int32_t s, int32_t* flag);
// The point at signed distances d1 from l1 and d2 from l2: the crossing of
// the offset lines (geo_line_crossing, nearly parallel ones included).
GeoPoint geo_offset_lines_point(const GeoLine& l1, const BcdWork& d1, const GeoLine& l2, const BcdWork& d2,
                                const GeoPoint& r, int32_t* flag);
// geo_circle_line_point with the line offset by k.
GeoPoint geo_circle_offset_line_point(const GeoPoint& c, const BcdWork& r, const GeoLine& l, const BcdWork& k,
                                      int32_t s, int32_t* flag);
// The line at signed distance rho from c1 and sigma from c2 (o = 1 the
// other of the two); none: the fallback f with flag 1.
GeoLine geo_common_tangent(const GeoPoint& c1, const BcdWork& rho, const GeoPoint& c2, const BcdWork& sigma, int32_t o,
                           int32_t* flag, const GeoLine& f);
