// A conic's own frame: points and lines carried in and out.
#include "firmware/geometry/numerics/kernel/geo_conic_frame.h"

#include "firmware/geometry/numerics/kernel/geo_point_ops.h"
#include "firmware/geometry/numerics/number/geo_constants.h"
#include "firmware/geometry/numerics/number/geo_number.h"

namespace {
BcdWork mul(const BcdWork& a, const BcdWork& b) { return geo_num_mul(a, b); }
BcdWork add(const BcdWork& a, const BcdWork& b) { return geo_num_add(a, b); }
// A quotient by a length known to be no zero: geo_num_div would make any
// divisor below 1E-10 an infinity.
BcdWork over(const BcdWork& a, const BcdWork& b) { return geo_num_div_plain(a, b); }

// The length of p - p0, or false when it is none at the size of the two
// points (within a unit of their fifteenth digit).
bool axis(const GeoPoint& p0, const GeoPoint& p, GeoPoint* v, BcdWork* length) {
  *v = geo_pt_sub(p, p0);
  *length = geo_pt_length(*v);
  const BcdWork size = geo_num_max(geo_pt_max_abs(p0), geo_pt_max_abs(p));
  return geo_num_kind(*length) == kGeoFinite && !geo_num_near_zero(*length, size, 1) && !num_is_zero(*length);
}

GeoPoint turned(const GeoPoint& e) { return {geo_num_neg(e.y), e.x}; }
}  // namespace

bool geo_conic_frame_of(const GeoConicShape& shape, GeoConicFrame* frame) {
  if (shape.kind == kGeoConicLinePair) return false;
  GeoPoint v;
  BcdWork a;
  if (!axis(shape.p0, shape.p1, &v, &a)) return false;
  const GeoPoint u{over(v.x, a), over(v.y, a)};
  frame->origin = shape.p0;
  if (shape.kind == kGeoConicParabola) {
    // The axis through the focus is the frame's y axis; y = x^2 has its
    // focus at (0, 1/4), so the unit is four focal distances.
    frame->kind = kGeoConicParabola;
    frame->e1 = {u.y, geo_num_neg(u.x)};
    frame->e2 = u;
    frame->s1 = frame->s2 = mul(kGeoFour, a);
    return true;
  }
  BcdWork b;
  if (!axis(shape.p0, shape.p2, &v, &b)) return false;
  frame->kind = shape.kind == kGeoConicHyperbola ? kGeoConicHyperbola : kGeoConicEllipse;
  frame->e1 = u;
  frame->e2 = turned(u);
  frame->s1 = a;
  frame->s2 = b;
  return true;
}

GeoPoint geo_conic_frame_point_in(const GeoConicFrame& frame, const GeoPoint& p) {
  const GeoPoint d = geo_pt_sub(p, frame.origin);
  return {over(geo_pt_dot(d, frame.e1), frame.s1), over(geo_pt_dot(d, frame.e2), frame.s2)};
}

GeoLine geo_conic_frame_line_in(const GeoConicFrame& frame, const GeoLine& l) {
  const GeoPoint n{l.a, l.b};
  return {mul(frame.s1, geo_pt_dot(n, frame.e1)), mul(frame.s2, geo_pt_dot(n, frame.e2)),
          add(l.c, geo_pt_dot(n, frame.origin))};
}

bool geo_conic_frame_line_out(const GeoConicFrame& frame, const GeoLine& l, GeoLine* out) {
  const GeoPoint n =
      geo_pt_add(geo_pt_scale(frame.e1, over(l.a, frame.s1)), geo_pt_scale(frame.e2, over(l.b, frame.s2)));
  const BcdWork length = geo_pt_length(n);
  if (geo_num_kind(length) != kGeoFinite || num_is_zero(length)) return false;
  const GeoPoint unit{over(n.x, length), over(n.y, length)};
  *out = {unit.x, unit.y, geo_num_sub(over(l.c, length), geo_pt_dot(unit, frame.origin))};
  return true;
}

GeoConicMatrix geo_conic_frame_matrix(const GeoConicFrame& frame) {
  const BcdWork zero = geo_num_zero();
  if (frame.kind == kGeoConicParabola)  // x^2 - y
    return geo_conic_matrix_make(kGeoOne, zero, zero, zero, geo_num_neg(kGeoHalf), zero);
  const BcdWork c = frame.kind == kGeoConicHyperbola ? kGeoMinusOne : kGeoOne;
  return geo_conic_matrix_make(kGeoOne, zero, c, zero, zero, kGeoMinusOne);
}

GeoConicMatrix geo_conic_frame_dual(const GeoConicFrame& frame) {
  const BcdWork zero = geo_num_zero();
  // The inverse of x^2 - y's matrix: a^2 - 4 b c, the lines y = m x - m^2 / 4.
  if (frame.kind == kGeoConicParabola)
    return geo_conic_matrix_make(kGeoOne, zero, zero, zero, geo_num_neg(kGeoTwo), zero);
  return geo_conic_frame_matrix(frame);  // diagonal of 1 and -1: its own inverse
}

BcdWork geo_conic_frame_value(const GeoConicFrame& frame, const GeoPoint& q) {
  return geo_conic_matrix_eval(geo_conic_frame_matrix(frame), q);
}

bool geo_conic_frame_on_curve(const GeoConicFrame& frame, const GeoPoint& q) {
  // The size of the terms: x^2 and y^2 (a parabola's x^2 and y) and the
  // conic's own unit. Ten digits, as a point of a unit conic is on it
  // within 1E-10.
  const BcdWork x2 = mul(q.x, q.x);
  const BcdWork other = frame.kind == kGeoConicParabola ? geo_num_abs(q.y) : mul(q.y, q.y);
  const BcdWork size = geo_num_max(add(x2, other), kGeoOne);
  return geo_num_near_zero(geo_conic_frame_value(frame, q), size, num_digits_ulps(10));
}

GeoPoint geo_conic_frame_reference(const GeoConicFrame& frame) {
  const BcdWork zero = geo_num_zero();
  if (frame.kind == kGeoConicParabola) return {zero, geo_num_mul(kGeoHalf, kGeoHalf)};
  return {zero, zero};
}
