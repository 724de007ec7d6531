/*
 * Carries points between the plane and a conic's standard frame, where a curve parameter is easy
 * to read off or put back. Reading a parameter undoes the shape's transform first; making a point
 * builds it in the frame and applies the transform last, so the two undo each other on the curve
 * within the hyperbola's clamp. Snapping goes the same way for a hyperbola and a parabola but
 * solves for the ellipse directly in the plane. The foci need only the shape's three points.
 * Nothing is kept between calls.
 */
#include "firmware/geometry/numerics/kernel/geo_conic_points.h"

#include "firmware/geometry/numerics/kernel/geo_distances.h"
#include "firmware/geometry/numerics/kernel/geo_point_ops.h"
#include "firmware/geometry/numerics/number/geo_constants.h"
#include "firmware/geometry/numerics/number/geo_number.h"

namespace {
BcdWork mul(const BcdWork& a, const BcdWork& b) { return geo_num_mul(a, b); }
BcdWork add(const BcdWork& a, const BcdWork& b) { return geo_num_add(a, b); }
BcdWork square(const BcdWork& a) { return geo_num_mul(a, a); }
GeoPoint along(const GeoPoint& p, const BcdWork& k, const GeoPoint& v) { return geo_pt_add(p, geo_pt_scale(v, k)); }
// 2 pi as the integer 2 times pi with its guard digits.
BcdWork full_turn() { return mul(geo_num_from_int(2), kGeoPi); }

// The point p in the shape's standard frame.
GeoPoint to_standard(const GeoConicShape& shape, const GeoPoint& p) {
  GeoTransform back = geo_conic_shape_transform(shape);
  geo_xf_invert(&back);
  return geo_xf_apply(back, p);
}
GeoPoint from_standard(const GeoConicShape& shape, const GeoPoint& q) {
  return geo_xf_apply(geo_conic_shape_transform(shape), q);
}
}  // namespace

// p need not lie on the curve: an ellipse uses only its angle in the frame, a hyperbola its y and
// the sign of x, a parabola its x.
BcdWork geo_conic_param_of_point(const GeoConicShape& shape, const GeoPoint& p) {
  const GeoPoint q = to_standard(shape, p);
  switch (shape.kind) {
    case kGeoConicEllipse: {
      BcdWork t = geo_num_div(geo_vec_angle(q), full_turn());
      // Brings the fraction into 0 to 1: an angle of -pi/2 gives -0.25 and then 0.75. Exactly 1
      // stays 1.
      if (geo_num_is_negative(t)) t = add(t, kGeoOne);
      if (geo_num_less(kGeoOne, t)) t = geo_num_sub(t, kGeoOne);
      return t;
    }
    case kGeoConicHyperbola: {
      BcdWork s = geo_num_kind(q.y) == kGeoFinite ? geo_num_asinh(q.y) : q.y;
      // The clamp keeps the branches apart: s + 3 runs from 0 to 6 on the right, s - 3 from -6 to
      // 0 on the left.
      if (geo_num_less(s, geo_num_neg(kGeoThree))) s = geo_num_neg(kGeoThree);
      if (geo_num_less(kGeoThree, s)) s = kGeoThree;
      return geo_num_less(geo_num_zero(), q.x) ? add(s, kGeoThree) : geo_num_sub(s, kGeoThree);
    }
    case kGeoConicParabola:
      return q.x;
    default:
      return geo_num_zero();
  }
}

GeoPoint geo_conic_point_at_param(const GeoConicShape& shape, const BcdWork& t, int32_t* status) {
  *status = 0;
  GeoPoint q;
  geo_pt_zero(&q);
  switch (shape.kind) {
    case kGeoConicEllipse: {
      const BcdWork theta = mul(t, full_turn());
      q = {geo_num_cos(theta), geo_num_sin(theta)};
      break;
    }
    case kGeoConicHyperbola:
      // The sign of t picks the branch, zero going to the right one: t = 3 gives s = 0 and the
      // vertex (1, 0), t = -3 the vertex (-1, 0).
      if (geo_num_is_negative(t)) {
        const BcdWork s = add(t, kGeoThree);
        q = {geo_num_neg(geo_num_cosh(s)), geo_num_sinh(s)};
      } else {
        const BcdWork s = geo_num_sub(t, kGeoThree);
        q = {geo_num_cosh(s), geo_num_sinh(s)};
      }
      break;
    case kGeoConicParabola:
      q = {t, square(t)};
      break;
    default:
      break;
  }
  return from_standard(shape, q);
}

GeoPoint geo_conic_snap_point(const GeoConicShape& shape, const GeoPoint& p) {
  switch (shape.kind) {
    case kGeoConicEllipse: {
      GeoPoint u = geo_pt_sub(p, shape.p0);
      geo_pt_unit(&u);
      BcdWork c[6];
      geo_conic_shape_coeffs(shape, c);
      // The quadratic part at u, and the value at the centre.
      const BcdWork qa = add(mul(u.y, mul(u.x, mul(kGeoTwo, c[kConicB]))),
                             add(mul(u.y, mul(u.y, c[kConicC])), mul(u.x, mul(u.x, c[kConicA]))));
      if (geo_num_is_zero(qa)) return p;
      // Half the linear part is enough because p0 is the centre, where the quadratic part equals
      // -(D x0 + E y0).
      const BcdWork k = add(add(mul(shape.p0.y, c[kConicE]), mul(shape.p0.x, c[kConicD])), c[kConicF]);
      // s is the squared distance from the centre along u. A circle of radius 2 about the origin
      // has qa = 1/4 and k = -1, so s = 4 and the point lies 2 away.
      const BcdWork s = geo_num_div(geo_num_neg(k), qa);
      return geo_num_less(geo_num_zero(), s) ? along(shape.p0, geo_num_sqrt(s), u) : p;
    }
    case kGeoConicHyperbola: {
      const GeoPoint q = to_standard(shape, p);
      BcdWork x = geo_num_sqrt(add(mul(q.y, q.y), kGeoOne));
      if (geo_num_is_negative(q.x)) x = geo_num_neg(x);
      return from_standard(shape, {x, q.y});
    }
    case kGeoConicParabola: {
      const GeoPoint q = to_standard(shape, p);
      return from_standard(shape, {q.x, mul(q.x, q.x)});
    }
    default:
      return p;
  }
}

void geo_conic_foci(const GeoConicShape& shape, GeoPoint* f1, GeoPoint* f2) {
  const BcdWork a = geo_pt_length(geo_pt_sub(shape.p1, shape.p0));
  const BcdWork b = geo_pt_length(geo_pt_sub(shape.p2, shape.p0));
  GeoPoint u = geo_pt_sub(shape.p1, shape.p0);
  geo_pt_unit(&u);
  BcdWork c = geo_num_zero();
  GeoPoint v = u;
  if (shape.kind == kGeoConicEllipse) {
    // p1 may end the shorter axis. With a = 3 and b = 5 the foci lie 4 from the centre, along the
    // normal to p1's direction.
    if (geo_num_less(a, b)) {
      v = geo_pt_unit_normal(u);
      c = geo_num_sqrt(geo_num_sub(square(b), square(a)));
    } else {
      c = geo_num_sqrt(geo_num_sub(square(a), square(b)));
    }
  } else if (shape.kind == kGeoConicHyperbola) {
    c = geo_num_sqrt(add(square(b), square(a)));
  }
  *f1 = geo_pt_sub(shape.p0, geo_pt_scale(v, c));
  *f2 = along(shape.p0, c, v);
}
