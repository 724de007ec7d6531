#pragma once
// Sums and differences of points, and world rectangles from two corners.
#include "firmware/geometry/numerics/kernel/geo_point.h"

// (a.x + b.x, a.y + b.y) by geo_num_add; geo_pt_add2 by geo_num_add2.
GeoPoint geo_pt_add(const GeoPoint& a, const GeoPoint& b);
GeoPoint geo_pt_add2(const GeoPoint& a, const GeoPoint& b);
// (a.x - b.x, a.y - b.y) by geo_num_sub.
GeoPoint geo_pt_sub(const GeoPoint& a, const GeoPoint& b);

// Four zeros, not valid.
void geo_rect_clear(NumRect* rect);
// The rectangle spanned by two corners, left <= right and bottom <= top,
// valid; where a pair cannot be compared, p gives left and top.
NumRect geo_rect_from_points(const GeoPoint& p, const GeoPoint& q);
