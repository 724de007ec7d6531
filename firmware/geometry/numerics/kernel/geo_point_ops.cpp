#include "firmware/geometry/numerics/kernel/geo_point_ops.h"

#include "firmware/geometry/numerics/number/geo_number.h"

GeoPoint geo_pt_add(const GeoPoint& a, const GeoPoint& b) { return {geo_num_add(a.x, b.x), geo_num_add(a.y, b.y)}; }

GeoPoint geo_pt_add2(const GeoPoint& a, const GeoPoint& b) { return {geo_num_add2(a.x, b.x), geo_num_add2(a.y, b.y)}; }

GeoPoint geo_pt_sub(const GeoPoint& a, const GeoPoint& b) { return {geo_num_sub(a.x, b.x), geo_num_sub(a.y, b.y)}; }
