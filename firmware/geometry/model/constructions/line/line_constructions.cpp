/*
 * Computes a line from up to two relations, such as distances, an angle or a direction. Attaching
 * comes first: it takes the inputs from the relations' other ends and records from the present
 * figure the signs that pick one of several solutions. Computing then reads the inputs as they are
 * now, applies the recorded signs and either stores the new line or leaves the result undefined.
 * What the relations leave open, such as a pivot or a normal, comes from the line's present
 * position, so these recipes move it little.
 */
#include "firmware/geometry/model/constructions/line/line_constructions.h"

#include "firmware/geometry/model/constructions/circle/circle_constructions.h"
#include "firmware/geometry/model/constructions/construction_rules.h"
#include "firmware/geometry/model/constructions/recipe_inputs.h"
#include "firmware/geometry/model/constructions/recipe_residuals.h"
#include "firmware/geometry/model/objects/gbasic_geomobj.h"
#include "firmware/geometry/model/objects/relations/measured_relations.h"
#include "firmware/geometry/numerics/kernel/geo_constructions.h"
#include "firmware/geometry/numerics/kernel/geo_distances.h"
#include "firmware/geometry/numerics/kernel/geo_point_ops.h"
#include "firmware/geometry/numerics/number/geo_constants.h"
#include "firmware/geometry/numerics/number/geo_number.h"

namespace {
constexpr int32_t kTagAngle = 33;

GeoPoint normal(const GeoLine& l) { return {l.a, l.b}; }
GeoPoint origin() { return {geo_num_zero(), geo_num_zero()}; }

// 1 - flag B, or flag B itself, by which end the result is.
int32_t flip_of(const edge* angle, const gobject* result) {
  // A relation that is no angle has no flip. The two ends get opposite answers, because the turn
  // from one line to the other reverses when seen from the other line.
  if (!angle || angle->class_tag() != kTagAngle) return 0;
  const int32_t b = static_cast<const gangle*>(angle)->flag_b ? 1 : 0;
  return angle->first_end == result ? 1 - b : b;
}

// The relation's value, plus pi with flag A, negated when flipped.
BcdWork angle_of(const edge* angle, int32_t flip) {
  BcdWork theta = angle->relation_value();
  // Pi is added before the sign is applied, so a value of 30 degrees with flag A becomes 210, or
  // -210 when flipped.
  if (angle->class_tag() == kTagAngle && static_cast<const gangle*>(angle)->flag_a) theta = geo_num_add2(theta, kGeoPi);
  return flip == 1 ? geo_num_neg(theta) : theta;
}

// The line whose values at p1 and p2 are o1 and o2, built along the
// direction p1 -> p2 (side +1) or back; its normal faces left of that
// direction. False when the offsets differ by more than the points' gap.
bool tangent_line(const GeoPoint& p1, const BcdWork& o1, const GeoPoint& p2, const BcdWork& o2, int32_t side,
                  const GeoLine& reference, GeoLine* out) {
  GeoPoint u = geo_pt_sub(p2, p1);
  const BcdWork d = geo_pt_length(u);
  // Two zero offsets mean a line through both points. If the points coincide, any direction would
  // do, and the reference normal keeps the present one.
  if (geo_num_is_zero(o1) && geo_num_is_zero(o2)) {
    if (geo_num_less(d, kGeoZeroTolerance)) {
      *out = geo_line_through_point(p1, normal(reference));
      return true;
    }
    if (side < 0) u = geo_pt_neg(u);
    *out = geo_line_through_point(p1, geo_pt_unit_normal(u));
    return true;
  }
  // Coincident points with an offset that isn't zero have no usable direction, and the division by
  // d below needs a gap.
  if (geo_num_less(d, kGeoZeroTolerance)) return false;
  geo_pt_unit(&u);
  if (side < 0) u = geo_pt_neg(u);
  // n . u_s = side (o2 - o1) / d, the rest of n along the left normal.
  const BcdWork k = geo_num_mul(geo_num_from_int(side), geo_num_div(geo_num_sub(o2, o1), d));
  // For points (0,0) and (5,0) with offsets 1 and 4, k is 3/5, rest is 0.64 and h is 0.8. The
  // normal (0.6, 0.8) with c = 1 gives 1 at the first point and 4 at the second. Side -1 gives the
  // mirrored normal (0.6, -0.8), with the same two values.
  const BcdWork rest = geo_num_sub(kGeoOne, geo_num_mul(k, k));
  if (geo_num_less(rest, geo_num_neg(kGeoZeroTolerance))) return false;
  // A rest just below zero comes from rounding when the offsets differ by exactly the gap. It is
  // clamped so that the square root stays defined, and the normal then lies along the points'
  // direction.
  const BcdWork h = geo_num_is_negative(rest) ? geo_num_zero() : geo_num_sqrt(rest);
  const GeoPoint n = geo_pt_add(geo_pt_scale(u, k), geo_pt_scale(geo_pt_unit_normal(u), h));
  *out = {n.x, n.y, geo_num_sub(o1, geo_pt_dot(n, p1))};
  return true;
}
}  // namespace

// ---- two distances ----------------------------------------------------------------------

construct_l_d_d::construct_l_d_d(edge* r1, edge* r2, gobject* result)
    : relation1(r1), relation2(r2), target(geo_cons_basic(result)) {}
gobject* construct_l_d_d::result() const { return target; }
void construct_l_d_d::invalidate_result() { geo_cons_invalidate(target); }
bool construct_l_d_d::inputs_defined() const {
  return geo_cons_defined(input1) && geo_cons_defined(input2) && geo_cons_defined(relation1) &&
         geo_cons_defined(relation2);
}

void construct_l_d_d::attach_to_relation_end() {
  if (!target) return;
  input1 = geo_cons_attach_input(relation1, target);
  input2 = geo_cons_attach_input(relation2, target);
  // The side compares the present normal with that of the line from input1 to input2, so both
  // inputs must be taken first. Swapping the two relations would reverse its meaning.
  if (input1 && input2) {
    const GeoLine fallback{kGeoOne, geo_num_zero(), geo_num_zero()};
    const GeoLine l = geo_line_through_points(input1->point(), input2->point(), fallback);
    side = geo_num_is_negative(geo_pt_dot(normal(l), normal(target->params()))) ? -1 : 1;
  }
  side1 = relation1 ? geo_cons_relation_side(relation1) : 1;
  side2 = relation2 ? geo_cons_relation_side(relation2) : 1;
}

// Leaves the target untouched, so that is_solvable can ask the same question as compute without
// moving the line. The target's present parameters serve only as the reference for coincident
// points.
bool construct_l_d_d::solve(GeoLine* out) const {
  if (!target || !relation1 || !relation2) return false;
  if (!geo_cons_circular(input1) || !geo_cons_circular(input2)) return false;
  const BcdWork o1 = geo_cons_centre_offset(relation1, side1);
  const BcdWork o2 = geo_cons_centre_offset(relation2, side2);
  return tangent_line(input1->point(), o1, input2->point(), o2, side, target->params(), out);
}

void construct_l_d_d::compute() {
  GeoLine l{kGeoOne, geo_num_zero(), geo_num_zero()};
  // A missing target or relation also ends here, since solve refuses it and invalidating ignores
  // null.
  if (!solve(&l)) {
    invalidate_result();
    return;
  }
  target->set_line(l);
}

bool construct_l_d_d::result_holds() const {
  // Both relations are tested together, because the line may be left as it is only when neither
  // needs it to move.
  edge* const r[2] = {relation1, relation2};
  return geo_cons_incidences_hold(target, r, 2);
}

bool construct_l_d_d::is_solvable() const {
  GeoLine l;
  return solve(&l);
}

// ---- angle and distance -----------------------------------------------------------------

construct_l_a_d::construct_l_a_d(edge* a, edge* d, gobject* result)
    : angle(a), distance(d), target(geo_cons_basic(result)) {}
gobject* construct_l_a_d::result() const { return target; }
void construct_l_a_d::invalidate_result() { geo_cons_invalidate(target); }
bool construct_l_a_d::inputs_defined() const {
  return geo_cons_defined(angle_input) && geo_cons_defined(distance_input) && geo_cons_defined(angle) &&
         geo_cons_defined(distance);
}

void construct_l_a_d::attach_to_relation_end() {
  if (!target) return;
  angle_input = geo_cons_attach_input(angle, target);
  distance_input = geo_cons_attach_input(distance, target);
  // Side and flip are recorded here and not in compute: read again after an input had moved, the
  // side could change and the line would jump to the other solution.
  side = distance ? geo_cons_relation_side(distance) : 1;
  flip = flip_of(angle, target);
}

void construct_l_a_d::compute() {
  if (!target || !angle || !distance) return;
  const BcdWork o = geo_cons_centre_offset(distance, side);
  const BcdWork theta = angle_of(angle, flip);
  if (!geo_cons_linear(angle_input) || !geo_cons_circular(distance_input)) {
    invalidate_result();
    return;
  }
  // The angle is negated once more here. With 30 degrees, flag B clear and the result at the
  // relation's first end, flip is 1, angle_of gives -30 and the line is built with +30; at the
  // second end it is built with -30.
  target->set_line(
      geo_line_at_angle_offset(distance_input->point(), geo_num_neg(theta), normal(angle_input->params()), o));
}

// ---- direction and distance -------------------------------------------------------------

construct_l_dir_d::construct_l_dir_d(edge* dir, edge* d, gobject* result)
    : direction(dir), distance(d), target(geo_cons_basic(result)) {}
gobject* construct_l_dir_d::result() const { return target; }
void construct_l_dir_d::invalidate_result() { geo_cons_invalidate(target); }
bool construct_l_dir_d::inputs_defined() const {
  // The direction relation supplies its vector itself, so only the distance has an input object to
  // check.
  return geo_cons_defined(distance_input) && geo_cons_defined(direction) && geo_cons_defined(distance);
}

void construct_l_dir_d::attach_to_relation_end() {
  if (!target) return;
  distance_input = geo_cons_attach_input(distance, target);
  side = distance ? geo_cons_relation_side(distance) : 1;
}

void construct_l_dir_d::compute() {
  if (!target || !direction || !distance) return;
  // The offset is measured along the normal that the direction gives, so the recorded side decides
  // on which side of the input the line runs.
  const BcdWork o = geo_cons_centre_offset(distance, side);
  if (!geo_cons_circular(distance_input)) {
    invalidate_result();
    return;
  }
  target->set_line(geo_line_by_direction(distance_input->point(), direction->vector(), o));
}

// ---- parallel at a distance -------------------------------------------------------------

construct_l_parallel_d::construct_l_parallel_d(edge* r, gobject* result)
    : relation(r), target(geo_cons_basic(result)) {}
gobject* construct_l_parallel_d::result() const { return target; }
void construct_l_parallel_d::invalidate_result() { geo_cons_invalidate(target); }
bool construct_l_parallel_d::inputs_defined() const { return geo_cons_defined(input) && geo_cons_defined(relation); }

void construct_l_parallel_d::attach_to_relation_end() {
  if (!target) return;
  input = geo_cons_attach_input(relation, target);
  // Without an input there is nothing to compare with, and the side and orientation recorded
  // earlier stay.
  if (!input) return;
  const GeoLine m = input->params();
  const GeoPoint b = target->base_point();
  // The side is the sign of the input line's equation at the target's base point. A base point
  // exactly on the input counts as -1.
  side = geo_num_less(geo_num_zero(), geo_num_add2(geo_pt_dot2(normal(m), b), m.c)) ? 1 : -1;
  orientation = geo_num_less(geo_num_zero(), geo_pt_dot(normal(target->params()), normal(m))) ? 1 : 0;
}

void construct_l_parallel_d::compute() {
  if (!target || !input || !relation) return;
  const BcdWork w = relation->relation_value();
  const GeoLine m = input->params();
  // For the input y = 0, stored as (0, 1, 0), a target above it has side 1. A distance of 2 gives
  // c = -2, the line y = 2, which is again above.
  GeoLine l{m.a, m.b, geo_num_sub(m.c, geo_num_mul(geo_num_from_int(side), w))};
  // The result keeps the direction its normal had.
  if (orientation == 0) l = geo_line_negate(l);
  target->set_line(l);
}

// ---- one distance -----------------------------------------------------------------------

construct_l_d::construct_l_d(edge* r, gobject* result) : relation(r), target(geo_cons_basic(result)) {}
gobject* construct_l_d::result() const { return target; }
void construct_l_d::invalidate_result() { geo_cons_invalidate(target); }
bool construct_l_d::inputs_defined() const { return geo_cons_defined(input) && geo_cons_defined(relation); }

void construct_l_d::attach_to_relation_end() {
  if (!target) return;
  input = geo_cons_attach_input(relation, target);
  side = relation ? geo_cons_relation_side(relation) : 1;
}

void construct_l_d::compute() {
  if (!target || !relation) return;
  // The offset is worked out from the relation's own ends, so it needs no input and can precede
  // the test of the input's kind.
  const BcdWork o = geo_cons_centre_offset(relation, side);
  if (geo_cons_circular(input)) {
    // One distance from a point or circle leaves the direction free, so the line keeps its present
    // normal and only shifts.
    target->set_line(geo_line_by_normal_offset(normal(target->params()), input->point(), o));
  } else if (geo_cons_linear(input)) {
    // Against a line the result is a parallel copy of the input, whose direction replaces the
    // present one.
    target->set_line(geo_line_offset(input->params(), o));
  } else {
    invalidate_result();
  }
}

// ---- angle ------------------------------------------------------------------------------

construct_l_a::construct_l_a(edge* a, gobject* result) : angle(a), target(geo_cons_basic(result)) {}
gobject* construct_l_a::result() const { return target; }
void construct_l_a::invalidate_result() { geo_cons_invalidate(target); }
bool construct_l_a::inputs_defined() const { return geo_cons_defined(angle_input) && geo_cons_defined(angle); }

void construct_l_a::attach_to_relation_end() {
  if (!target) return;
  angle_input = geo_cons_attach_input(angle, target);
  flip = flip_of(angle, target);
}

void construct_l_a::compute() {
  if (!target || !angle) return;
  const BcdWork theta = angle_of(angle, flip);
  // The target must be linear as well, because its present parameters are read below to find the
  // pivot.
  if (!geo_cons_linear(angle_input) || !geo_cons_linear(target)) {
    invalidate_result();
    return;
  }
  // Flag A turns an angle of zero into pi, and a flip makes that -pi, so all three values have to
  // be recognised as parallel.
  const bool multiple_of_pi = geo_num_is_zero(theta) || geo_num_is_zero(geo_num_sub(theta, kGeoPi)) ||
                              geo_num_is_zero(geo_num_add(theta, kGeoPi));
  GeoPoint pivot;
  if (multiple_of_pi) {
    // Parallel wanted: no crossing to turn about.
    pivot = target->base_point();
  } else {
    int32_t flag = 0;
    // Turning about the present crossing leaves that point of the input line where it is, so a
    // changed angle swings the line without sliding it.
    pivot = geo_line_intersect(angle_input->params(), target->params(), origin(), &flag);
  }
  target->set_line(geo_line_at_angle(pivot, geo_num_neg(theta), normal(angle_input->params())));
}

// ---- direction --------------------------------------------------------------------------

construct_l_dir::construct_l_dir(edge* dir, gobject* result) : direction(dir), target(geo_cons_basic(result)) {}
gobject* construct_l_dir::result() const { return target; }
void construct_l_dir::invalidate_result() { geo_cons_invalidate(target); }
// No input object is involved: the relation carries the direction, and the line's own base point
// supplies the position.
bool construct_l_dir::inputs_defined() const { return geo_cons_defined(direction); }

void construct_l_dir::compute() {
  if (!target || !direction) return;
  if (!geo_cons_linear(target)) {
    invalidate_result();
    return;
  }
  // An offset of zero keeps the line through its present base point, so only its direction
  // changes.
  target->set_line(geo_line_by_direction(target->base_point(), direction->vector(), geo_num_zero()));
}
