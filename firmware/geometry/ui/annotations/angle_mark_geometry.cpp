/*
 * Turns the two objects a measurement selects into the angle between their lines. The line
 * coefficients are fetched afresh on each call and no state is kept, so results follow the objects
 * as they move. A two-bit side number picks one of the four angles at the crossing, and the
 * functions that choose a side use the same sign tests as the one that builds the rays. The value
 * functions read only a filled geometry record, so angle_mark_geometry must have returned true
 * first.
 */
#include "firmware/geometry/ui/annotations/angle_mark_geometry.h"

#include "firmware/geometry/model/document/geo_selection.h"
#include "firmware/geometry/model/objects/geo_class_tags.h"
#include "firmware/geometry/model/objects/gobject.h"
#include "firmware/geometry/numerics/kernel/geo_distances.h"
#include "firmware/geometry/numerics/kernel/geo_point_ops.h"
#include "firmware/geometry/numerics/number/geo_constants.h"
#include "firmware/geometry/numerics/number/geo_number.h"
#include "firmware/geometry/ui/annotations/gmeasurement.h"
#include "firmware/geometry/ui/selection/geo_angle_units.h"
#include "firmware/geometry/ui/selection/geo_pair_selections.h"

namespace {
constexpr int32_t kRadiusPixels = 24;
constexpr int32_t kValueDigits = 10;

// The first line comes from entity 0 and the second from entity 1, so the meaning of the side bits
// depends on the selection order.
bool two_lines(gmeasurement& m, GeoLine* l1, GeoLine* l2) {
  GeometrySelection* s = m.selection();
  gobject* a = s ? s->entity(0) : nullptr;
  gobject* b = s ? s->entity(1) : nullptr;
  if (!a || !b) return false;
  *l1 = a->params();
  *l2 = b->params();
  return true;
}

GeoPoint normal(const GeoLine& l) { return {l.a, l.b}; }
GeoPoint along(const GeoLine& l) { return {l.b, geo_num_neg(l.a)}; }

// The ray of line `l` on the side of `other` that `positive` asks for.
GeoPoint ray(const GeoLine& l, const GeoLine& other, bool positive) {
  // With l1 as x = 0 (a 1, b 0) and l2 as y = 0 (a 0, b 1), along gives (0, -1), whose product
  // with l2's normal is -1. Asking for the positive side therefore turns it round to (0, 1).
  GeoPoint d = along(l);
  geo_pt_unit(&d);
  const bool on_positive = !geo_num_is_negative(geo_pt_dot(normal(other), d));
  return on_positive == positive ? d : geo_pt_neg(d);
}

// Radians from the positive x axis, the form rim needs for its cosine and sine.
BcdWork direction(const GeoPoint& d) { return geo_angle_between({kGeoOne, geo_num_zero()}, d); }

GeoPoint rim(const GeoPoint& v, const BcdWork& r, const BcdWork& angle) {
  return geo_pt_add(v, {geo_num_mul(r, geo_num_cos(angle)), geo_num_mul(r, geo_num_sin(angle))});
}

// The common end and the two other ends of two segments; false otherwise.
bool shared_end(gmeasurement& m, gobject** common, gobject** first, gobject** second) {
  GeometrySelection* s = m.selection();
  gobject* a = s ? s->entity(0) : nullptr;
  gobject* b = s ? s->entity(1) : nullptr;
  if (!a || !b || a->class_tag() != kGeoTagSegment || b->class_tag() != kGeoTagSegment) return false;
  return segments_meet(a, b, common, first, second);
}
}  // namespace

bool angle_mark_geometry(gmeasurement& m, uint32_t side, const GeoDrawContext* view, AngleMarkGeometry* out) {
  GeoLine l1, l2;
  if (!two_lines(m, &l1, &l2)) return false;
  // Near-parallel lines are refused before anything is written to out, because their crossing
  // would be far away or undefined.
  const BcdWork det = geo_pt_cross(normal(l1), normal(l2));
  if (geo_num_kind(det) != kGeoFinite || geo_num_less(geo_num_abs(det), kGeoParallelLimit)) return false;
  int32_t flag = 0;
  out->vertex = geo_line_intersect(l1, l2, {geo_num_zero(), geo_num_zero()}, &flag);
  // Pixels divided by the scale give world units: at 12 pixels per unit the radius is 2.
  out->radius = view ? geo_num_div(geo_num_from_int(kRadiusPixels), view->scale_x) : kGeoOne;
  GeoPoint d1 = ray(l1, l2, side & 1);
  GeoPoint d2 = ray(l2, l1, (side & 2) != 0);
  // A negative cross product means that d2 lies clockwise of d1. After the swap the turn from
  // start to end is counter-clockwise and below half a turn, which the bisector and the arc rely
  // on.
  if (geo_num_is_negative(geo_pt_cross(d1, d2))) {
    const GeoPoint t = d1;
    d1 = d2;
    d2 = t;
  }
  out->start_dir = d1;
  out->end_dir = d2;
  out->start_angle = direction(d1);
  out->end_angle = direction(d2);
  out->bisector_angle = geo_num_mul(geo_num_add(out->start_angle, out->end_angle), kGeoHalf);
  // The end angle is the smaller one only when the wedge spans the point where angles wrap. The
  // mean then points the opposite way: 350 and 10 degrees would give 180, and half a turn more
  // gives 360, the true middle.
  if (geo_num_less(out->end_angle, out->start_angle)) out->bisector_angle = geo_num_add(out->bisector_angle, kGeoPi);
  out->start_rim = rim(out->vertex, out->radius, out->start_angle);
  out->bisector_rim = rim(out->vertex, out->radius, out->bisector_angle);
  out->end_rim = rim(out->vertex, out->radius, out->end_angle);
  return true;
}

uint32_t angle_side_at(gmeasurement& m, const GeoPoint& p) {
  GeoLine l1, l2;
  if (!two_lines(m, &l1, &l2)) return 4;
  // Along the ray d1 from the crossing, l2's value has the sign of n2 . d1, so the sign at p names
  // the ray directly. A point exactly on a line leaves that bit clear.
  const bool b0 = !geo_num_is_negative(geo_line_eval(p, l2)) && !geo_num_is_zero(geo_line_eval(p, l2));
  const bool b1 = !geo_num_is_negative(geo_line_eval(p, l1)) && !geo_num_is_zero(geo_line_eval(p, l1));
  return (b0 ? 1u : 0u) + (b1 ? 2u : 0u);
}

uint32_t angle_initial_side(gmeasurement& m) {
  gobject *common = nullptr, *first = nullptr, *second = nullptr;
  GeoLine l1, l2;
  if (!shared_end(m, &common, &first, &second) || !two_lines(m, &l1, &l2)) return 0;
  const GeoPoint c = common->point();
  const GeoPoint toward1 = geo_pt_sub(first->point(), c);
  const GeoPoint toward2 = geo_pt_sub(second->point(), c);
  // The first segment's direction is tested against the second line's normal, and the reverse
  // below, just as ray does, so the rays drawn run along the segments themselves.
  const bool b0 = !geo_num_is_negative(geo_pt_dot(normal(l2), toward1));
  const bool b1 = !geo_num_is_negative(geo_pt_dot(normal(l1), toward2));
  return (b0 ? 1u : 0u) + (b1 ? 2u : 0u);
}

bool angle_pair_is_vertex(gmeasurement& m) {
  gobject *common = nullptr, *first = nullptr, *second = nullptr;
  return shared_end(m, &common, &first, &second);
}

BcdWork angle_value(const AngleMarkGeometry& g) {
  return geo_angle_to_doc_unit(geo_angle_between(g.start_dir, g.end_dir));
}

void angle_value_text(const AngleMarkGeometry& g, char* out, size_t capacity) {
  // Rounding first removes noise in the last places, so that 59.99999999999 reads 60.
  geo_num_to_text_short(out, capacity, geo_num_round_digits(angle_value(g), kValueDigits));
}
