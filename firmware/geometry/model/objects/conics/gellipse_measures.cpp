// The measures the measurement front end reads off a conic.
#include "firmware/geometry/model/objects/conics/gellipse.h"
#include "firmware/geometry/numerics/kernel/geo_point_ops.h"
#include "firmware/geometry/numerics/number/geo_constants.h"
#include "firmware/geometry/numerics/number/geo_number.h"

// The shape transform is used as a map from the unit circle to the conic, so (1, 0) gives one axis
// end and its quarter turn, (0, 1), the other. Which axis is longer is left to semi_axes.
void gellipse::axis_ends(const gellipse& conic, GeoPoint* p1, GeoPoint* p2) {
  const GeoTransform t = geo_conic_shape_transform(conic.shape);
  *p1 = geo_xf_apply(t, {kGeoOne, geo_num_zero()});
  const GeoTransform quarter = geo_xf_rotation_cs(geo_num_cos(kGeoHalfPi), geo_num_sin(kGeoHalfPi));
  *p2 = geo_xf_apply(t, geo_xf_apply_linear(quarter, {kGeoOne, geo_num_zero()}));
}

void gellipse::semi_axes(const gellipse& conic, BcdWork* a, BcdWork* b) {
  GeoPoint p1, p2;
  axis_ends(conic, &p1, &p2);
  const BcdWork l1 = geo_pt_length(geo_pt_sub2(p1, conic.shape.p0));
  const BcdWork l2 = geo_pt_length(geo_pt_sub2(p2, conic.shape.p0));
  // After this a is never less than b; equal lengths leave a = l1.
  const bool first_larger = !geo_num_less(l1, l2);
  *a = first_larger ? l1 : l2;
  *b = first_larger ? l2 : l1;
}

void gellipse::area(const gellipse& conic, BcdWork* out) {
  BcdWork a, b;
  semi_axes(conic, &a, &b);
  *out = geo_num_mul(geo_num_mul(kGeoPi, a), b);
}

// An approximation from the mean square of the semi-axes, exact for a circle: a = 5 and b = 3 give
// a mean of 17 and a perimeter near 25.9.
void gellipse::perimeter(const gellipse& conic, BcdWork* out) {
  BcdWork a, b;
  semi_axes(conic, &a, &b);
  const BcdWork mean = geo_num_mul(geo_num_add(geo_num_mul(a, a), geo_num_mul(b, b)), kGeoHalf);
  *out = geo_num_mul(kGeoTwoPi, geo_num_sqrt(mean));
}
