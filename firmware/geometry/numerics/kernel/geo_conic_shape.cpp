// Conic shapes: the record, parabola focus and directrix, semi-axes, the
// placing transform, and the conversion to a matrix.
#include <cstring>

#include "firmware/geometry/numerics/kernel/geo_conic.h"
#include "firmware/geometry/numerics/kernel/geo_conic_frame.h"
#include "firmware/geometry/numerics/kernel/geo_distances.h"
#include "firmware/geometry/numerics/kernel/geo_point_ops.h"
#include "firmware/geometry/numerics/number/geo_constants.h"
#include "firmware/geometry/numerics/number/geo_number.h"

namespace {
BcdWork mul(const BcdWork& a, const BcdWork& b) { return geo_num_mul(a, b); }
BcdWork half(const BcdWork& a) { return geo_num_mul(a, kGeoHalf); }
GeoPoint unit(GeoPoint v) {
  geo_pt_unit(&v);
  return v;
}
GeoLine line_fallback() {
  GeoLine l;
  geo_line_default(&l);
  return l;
}
}  // namespace

GeoConicShape geo_conic_shape_make(const GeoPoint& p0, const GeoPoint& p1, const GeoPoint& p2, uint32_t kind) {
  return {p0, p1, p2, kind};
}

void geo_conic_shape_default(GeoConicShape* shape) {
  const BcdWork zero = geo_num_zero();
  *shape = geo_conic_shape_make({zero, zero}, {kGeoOne, zero}, {zero, kGeoOne}, kGeoConicEllipse);
}

void geo_copy_conic_record(GeoConicShape* dst, const GeoConicShape& src) { std::memcpy(dst, &src, sizeof *dst); }

// The vertex is halfway from the focus to its foot on the directrix: focus (0, 1) and directrix y
// = -1 give (0, 0). p2 has no role in a parabola and is zeroed so that the record is fully set.
GeoConicShape geo_conic_parabola_shape(const GeoPoint& focus, const GeoLine& directrix) {
  GeoPoint origin;
  geo_pt_zero(&origin);
  return geo_conic_shape_make(geo_midpoint(focus, geo_line_foot(focus, directrix)), focus, origin, kGeoConicParabola);
}

void geo_conic_parabola_directrix(const GeoConicShape& shape, GeoPoint* focus, GeoLine* directrix) {
  *focus = shape.p1;
  // The focus mirrored in the vertex lies on the directrix, which is perpendicular to the axis:
  // vertex (0, 0) and focus (0, 1) give (0, -1).
  const GeoPoint mirrored = geo_pt_sub(geo_pt_scale(shape.p0, kGeoTwo), shape.p1);
  *directrix = geo_line_through_point(mirrored, unit(geo_pt_sub(shape.p0, shape.p1)));
}

// A hyperbola's b comes back negative, so a caller that needs a length must drop the sign.
void geo_conic_semi_axes(const GeoConicShape& shape, BcdWork* a, BcdWork* b) {
  *a = geo_pt_length(geo_pt_sub(shape.p1, shape.p0));
  *b = geo_pt_length(geo_pt_sub(shape.p2, shape.p0));
  if (shape.kind == kGeoConicHyperbola) *b = geo_num_neg(*b);
}

// The smaller semi-axis of an ellipse, whichever of p1 and p2 ends it; for a hyperbola the second
// one, with the minus sign geo_conic_semi_axes gave it.
BcdWork geo_conic_minor_semi_axis(const GeoConicShape& shape) {
  BcdWork a, b;
  geo_conic_semi_axes(shape, &a, &b);
  if (shape.kind == kGeoConicHyperbola) return b;
  return geo_num_less(a, b) ? a : b;
}

void geo_conic_axis_vectors(const GeoConicShape& shape, GeoPoint* first, GeoPoint* second) {
  *first = geo_pt_sub(shape.p1, shape.p0);
  *second = geo_pt_sub(shape.p2, shape.p0);
}

// Maps the standard conic onto the shape: scaled along its own axes first, then turned, then moved
// to p0. Another order would stretch it along the wrong directions or shift its centre. With p0 =
// (1, 0), p1 = (1, 3) and p2 = (-1, 0), the point (1, 0) goes to (3, 0), (0, 3) and then (1, 3),
// which is p1.
GeoTransform geo_conic_shape_transform(const GeoConicShape& shape) {
  const BcdWork zero = geo_num_zero();
  const GeoPoint u = unit(geo_pt_sub(shape.p1, shape.p0));
  GeoTransform scaling, rotation;
  if (shape.kind == kGeoConicParabola) {
    // y = x^2 has its focus at (0, 1/4): 4 L carries it onto p1.
    const BcdWork size = mul(kGeoFour, geo_pt_length(geo_pt_sub2(shape.p1, shape.p0)));
    // One factor for both directions keeps the curve a parabola of the right width: a focal
    // distance of 1 gives 4, so y = x^2 becomes y = x^2 / 4 with its focus at (0, 1).
    scaling = geo_xf_scaling(size, size);
    rotation = geo_xf_rotation_onto(u, {zero, kGeoOne});
  } else {
    // Only the length of p2 - p0 counts here; the second axis is taken perpendicular to the first
    // whatever p2's direction.
    scaling =
        geo_xf_scaling(geo_pt_length(geo_pt_sub(shape.p1, shape.p0)), geo_pt_length(geo_pt_sub(shape.p2, shape.p0)));
    rotation = geo_xf_rotation_onto(u, {kGeoOne, zero});
  }
  return geo_xf_compose(geo_xf_translation(shape.p0), geo_xf_compose(rotation, scaling));
}

void geo_conic_shape_to_matrix(const GeoConicShape& shape, GeoConicMatrix* m) {
  const BcdWork zero = geo_num_zero();
  switch (shape.kind) {
    case kGeoConicEllipse:
      *m = geo_conic_matrix_make(kGeoOne, zero, kGeoOne, zero, zero, kGeoMinusOne);
      break;
    case kGeoConicHyperbola:
      *m = geo_conic_matrix_make(kGeoOne, zero, kGeoMinusOne, zero, zero, kGeoMinusOne);
      break;
    case kGeoConicParabola:
      *m = geo_conic_matrix_make(kGeoOne, zero, zero, zero, geo_num_neg(kGeoHalf), zero);
      break;
    case kGeoConicLinePair: {
      // The symmetric product of the two lines through p0.
      const GeoLine l1 = geo_line_through_points(shape.p0, shape.p1, line_fallback());
      const GeoLine l2 = geo_line_through_points(shape.p0, shape.p2, line_fallback());
      // The mean of the two cross products, because the matrix holds half of each mixed
      // coefficient: the lines x = 0 and y = 0 give B = 1/2, and 2 B x y is x y.
      const auto cross = [](const BcdWork& u1, const BcdWork& v2, const BcdWork& v1, const BcdWork& u2) {
        return half(geo_num_add(mul(u1, v2), mul(v1, u2)));
      };
      *m = geo_conic_matrix_make(mul(l1.a, l2.a), cross(l1.a, l2.b, l1.b, l2.a), mul(l1.b, l2.b),
                                 cross(l1.a, l2.c, l1.c, l2.a), cross(l1.b, l2.c, l1.c, l2.b), mul(l1.c, l2.c));
      // The lines are already in plane coordinates, so the placing transform below must be
      // skipped.
      return;
    }
    // Nothing is written for other kinds: the matrix the caller passed in is what gets
    // transformed, so it must hold a valid conic beforehand.
    default:
      break;
  }
  geo_conic_matrix_transform(m, geo_conic_shape_transform(shape));
}

void geo_conic_shape_coeffs(const GeoConicShape& shape, BcdWork out[6]) {
  GeoConicMatrix m;
  // This starting value makes a kind without a case of its own come out as an ellipse.
  geo_conic_unit_circle_matrix(&m);
  geo_conic_shape_to_matrix(shape, &m);
  geo_conic_matrix_coeffs(m, out);
}

int32_t geo_conic_line_is_tangent(const GeoConicShape& shape, const GeoLine& line) {
  GeoConicFrame frame;
  if (geo_conic_frame_of(shape, &frame)) {
    // In the conic's own frame, the line's normal a unit there: the line
    // form's value is then of the size of 1 for a conic of any size.
    const GeoLine l = geo_conic_frame_line_in(frame, line);
    const BcdWork length = geo_pt_length({l.a, l.b});
    // Tested for exact zero only, as the plain division below accepts the very short normals a
    // tiny conic gives.
    if (geo_num_kind(length) != kGeoFinite || num_is_zero(length)) return 0;
    const BcdWork a = geo_num_div_plain(l.a, length), b = geo_num_div_plain(l.b, length);
    const BcdWork c = geo_num_div_plain(l.c, length);
    // For an ellipse this is a^2 + b^2 - c^2. A circle of radius 2 about the origin and the line x
    // = 2, (1, 0, -2), give (2, 0, -2) in the frame, (1, 0, -1) after normalising and a value of
    // 0: tangent. The line x = 3 gives (1, 0, -1.5) and -1.25.
    const BcdWork v = geo_conic_matrix_eval_h(geo_conic_frame_dual(frame), a, b, c);
    // Its terms: a^2 + b^2 = 1, c^2, a parabola's 4 b c.
    const BcdWork bc = geo_num_mul(kGeoFour, geo_num_abs(geo_num_mul(b, c)));
    // The tolerance grows with the terms that cancel, so a line with a large c is judged by the
    // digits its value can really carry.
    const BcdWork size = geo_num_add(geo_num_add(kGeoOne, geo_num_mul(c, c)), bc);
    return geo_num_near_zero(v, size, num_digits_ulps(10)) ? 1 : 0;
  }
  GeoConicMatrix m, dual;
  geo_conic_unit_circle_matrix(&m);
  geo_conic_shape_to_matrix(shape, &m);
  geo_conic_unit_circle_matrix(&dual);
  geo_conic_matrix_inverse(m, &dual);
  const BcdWork v = geo_conic_matrix_eval_h(dual, line.a, line.b, line.c);
  return geo_num_less(geo_num_abs(v), kGeoZeroTolerance) ? 1 : 0;
}
