#pragma once
// Sums and differences of points.
#include "firmware/geometry/numerics/kernel/geo_point.h"

// (a.x + b.x, a.y + b.y) by geo_num_add; geo_pt_add2 by geo_num_add2.
GeoPoint geo_pt_add(const GeoPoint& a, const GeoPoint& b);
GeoPoint geo_pt_add2(const GeoPoint& a, const GeoPoint& b);
// (a.x - b.x, a.y - b.y) by geo_num_sub.
GeoPoint geo_pt_sub(const GeoPoint& a, const GeoPoint& b);
