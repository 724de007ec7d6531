// The arc's measures and the points that draw it.
#include "firmware/geometry/model/objects/arcs/garc.h"
#include "firmware/geometry/numerics/kernel/geo_distances.h"
#include "firmware/geometry/numerics/kernel/geo_point_ops.h"
#include "firmware/geometry/numerics/kernel/geo_transform.h"
#include "firmware/geometry/numerics/number/geo_constants.h"
#include "firmware/geometry/numerics/number/geo_number.h"

namespace {
// An arc with no start object falls back to its own centre, and a missing end falls back to the
// start, so the measures below can run on a half-built arc without touching a null reference.
GeoPoint start_point(const garc& arc) { return arc.on_object ? arc.on_object->point() : arc.point(); }
GeoPoint end_point(const garc& arc) { return arc.end_object ? arc.end_object->point() : start_point(arc); }
}  // namespace

void geo_angle_arc_span(const garc& arc, BcdWork* a1, BcdWork* a2) {
  const GeoPoint c = arc.point();
  *a1 = geo_vec_angle(geo_pt_sub(start_point(arc), c));
  *a2 = geo_vec_angle(geo_pt_sub(end_point(arc), c));
  // Angles of 270 and 90 degrees become -90 and 90, a sweep of 180. After this a1 may be negative,
  // which both parameter conversions below allow for. Equal angles give a sweep of 0, not a full
  // turn.
  if (geo_num_less(*a2, *a1)) *a1 = geo_num_sub(*a1, kGeoTwoPi);
}

void garc::sweep_angle(const garc& arc, BcdWork* out) {
  BcdWork a1, a2;
  geo_angle_arc_span(arc, &a1, &a2);
  *out = geo_num_sub(a2, a1);
}

void garc::arc_length(const garc& arc, BcdWork* out) {
  BcdWork sweep;
  sweep_angle(arc, &sweep);
  *out = geo_num_mul(arc.current.r, sweep);
}

void garc::segment_area(const garc& arc, BcdWork* out) {
  const BcdWork r = arc.current.r;
  // The angle is recovered below by dividing by r, so radius 0 has to leave first.
  if (geo_num_is_zero(r)) {
    *out = geo_num_zero();
    return;
  }
  BcdWork length;
  arc_length(arc, &length);
  // Sector less triangle: r * r * (theta - sin theta) / 2. With r = 2 and a half turn this is 2 *
  // pi, half of the full disc's 4 * pi.
  const BcdWork theta = geo_num_div(length, r);
  *out = geo_num_mul(geo_num_sub(theta, geo_num_sin(theta)), geo_num_mul(geo_num_mul(r, r), kGeoHalf));
}

// Turns the start point by half the sweep about the centre. Averaging the two ends would give the
// chord's middle instead.
void garc::middle_point(const garc& arc, GeoPoint* out) {
  BcdWork sweep;
  sweep_angle(arc, &sweep);
  *out = geo_xf_apply(geo_xf_rotation_about(geo_num_mul(sweep, kGeoHalf), arc.point()), start_point(arc));
}

int32_t garc::point_count(const garc& arc, int32_t fine) {
  if (geo_pt_equal(start_point(arc), end_point(arc))) return 2;
  BcdWork sweep;
  sweep_angle(arc, &sweep);
  const int32_t degrees = geo_num_to_int(geo_num_rad_to_deg(sweep));
  // The extra 1 counts the first vertex: 90 degrees gives 19 points (18 steps of 5) when fine,
  // otherwise 10.
  return fine ? degrees / 5 + 1 : degrees / 10 + 1;
}

int32_t garc::arc_points(const garc& arc, GeoPoint* points, int32_t n, int32_t backwards) {
  if (n < 2) return 0;
  BcdWork sweep;
  sweep_angle(arc, &sweep);
  // n points have n - 1 gaps: 19 points over 90 degrees turn by 5 each. One rotation is built and
  // applied again and again, so the last point is reached by turning, not copied from the end
  // object.
  const GeoTransform step = geo_xf_rotation_about(geo_num_div(sweep, geo_num_from_int(n - 1)), arc.point());
  // Backwards changes only the slot each point goes to; the points are still computed from start
  // to end.
  int32_t slot = backwards ? n - 1 : 0;
  const int32_t delta = backwards ? -1 : 1;
  GeoPoint p = start_point(arc);
  points[slot] = p;
  for (int32_t i = 1; i < n; ++i) {
    p = geo_xf_apply(step, p);
    slot += delta;
    points[slot] = p;
  }
  return n;
}

void garc::to_circle_parameter(const garc& arc, const BcdWork& t, BcdWork* u) {
  BcdWork a1, a2;
  geo_angle_arc_span(arc, &a1, &a2);
  const BcdWork u1 = geo_num_div(a1, kGeoTwoPi), u2 = geo_num_div(a2, kGeoTwoPi);
  *u = geo_num_add(u1, geo_num_mul(t, geo_num_sub(u2, u1)));
  // A start lowered below zero is brought back to the circle's own range. For an arc from 270 to
  // 90 degrees u1 = -0.25 and u2 = 0.25, so t = 0 gives -0.25, then 0.75.
  if (geo_num_is_negative(*u)) *u = geo_num_add(*u, kGeoOne);
}

void garc::to_arc_parameter(const garc& arc, BcdWork* u) {
  BcdWork a1, a2;
  geo_angle_arc_span(arc, &a1, &a2);
  const BcdWork u1 = geo_num_div(a1, kGeoTwoPi), u2 = geo_num_div(a2, kGeoTwoPi);
  // Undoes that wrap for an arc that crosses angle 0. With u1 = -0.25 and u2 = 0.25, 0.9 lies
  // above 0.75 and becomes -0.1, giving t = 0.3; 0.6 stays and gives 1.7, past the end.
  if (geo_num_is_negative(u1) && geo_num_less(geo_num_add(u1, kGeoOne), *u)) *u = geo_num_sub(*u, kGeoOne);
  const BcdWork span = geo_num_sub(u2, u1);
  // Ends at practically the same angle leave no span to divide by; the answer is then u1, the
  // start's circle parameter.
  if (geo_num_less(geo_num_abs(span), kGeoZeroTolerance))
    *u = u1;
  else
    *u = geo_num_div(geo_num_sub(*u, u1), span);
}

GeoPoint garc::point_at(const BcdWork& t) const {
  BcdWork u;
  to_circle_parameter(*this, t, &u);
  return gbasic_circle::point_at(u);
}

// The point returned is the nearest on the whole circle, so it may lie off the arc. A caller that
// cares has to look at t, as hit_test does.
GeoPoint garc::nearest_point(const GeoPoint& q, BcdWork* t) const {
  BcdWork u;
  const GeoPoint p = gcircle::nearest_point(q, &u);
  if (t) {
    to_arc_parameter(*this, &u);
    *t = u;
  }
  return p;
}
