#include "firmware/geometry/numerics/kernel/geo_point_ops.h"

#include "firmware/geometry/numerics/number/geo_number.h"

GeoPoint geo_pt_add(const GeoPoint& a, const GeoPoint& b) { return {geo_num_add(a.x, b.x), geo_num_add(a.y, b.y)}; }

GeoPoint geo_pt_add2(const GeoPoint& a, const GeoPoint& b) { return {geo_num_add2(a.x, b.x), geo_num_add2(a.y, b.y)}; }

GeoPoint geo_pt_sub(const GeoPoint& a, const GeoPoint& b) { return {geo_num_sub(a.x, b.x), geo_num_sub(a.y, b.y)}; }

void geo_rect_clear(NumRect* rect) {
  rect->left = rect->right = rect->top = rect->bottom = geo_num_zero();
  rect->valid = 0;
}

NumRect geo_rect_from_points(const GeoPoint& p, const GeoPoint& q) {
  NumRect r;
  if (geo_num_less_equal(q.x, p.x)) {
    r.left = q.x;
    r.right = p.x;
  } else {
    r.left = p.x;
    r.right = q.x;
  }
  if (geo_num_less_equal(p.y, q.y)) {
    r.top = q.y;
    r.bottom = p.y;
  } else {
    r.top = p.y;
    r.bottom = q.y;
  }
  r.valid = 1;
  return r;
}
