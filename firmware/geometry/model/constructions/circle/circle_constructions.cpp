/*
 * Recipes that place a circle's centre, and in some cases its radius, from relations such as
 * distances to other objects, a shared centre or a given radius. attach_to_relation_end reads the
 * present figure and records the inputs, the side of each relation and, where there are several
 * solutions, the branch. compute later solves with these recorded choices, so the result stays on
 * the same solution while its inputs move; attaching therefore has to come first. When solving
 * fails, the result is invalidated instead of being left at a wrong place. The recipes with a
 * given radius write the radius first and leave the centre alone if it is negative.
 */
#include "firmware/geometry/model/constructions/circle/circle_constructions.h"

#include "firmware/geometry/model/constructions/construction_rules.h"
#include "firmware/geometry/model/constructions/recipe_inputs.h"
#include "firmware/geometry/model/constructions/recipe_residuals.h"
#include "firmware/geometry/model/objects/gbasic_geomobj.h"
#include "firmware/geometry/model/objects/lines/line_value.h"
#include "firmware/geometry/model/objects/relations/edge.h"
#include "firmware/geometry/numerics/kernel/geo_apollonius.h"
#include "firmware/geometry/numerics/kernel/geo_circles.h"
#include "firmware/geometry/numerics/kernel/geo_constructions.h"
#include "firmware/geometry/numerics/kernel/geo_distances.h"
#include "firmware/geometry/numerics/kernel/geo_point_ops.h"
#include "firmware/geometry/numerics/kernel/geo_transform.h"
#include "firmware/geometry/numerics/number/geo_constants.h"
#include "firmware/geometry/numerics/number/geo_number.h"

namespace {
constexpr int32_t kTagRadius = 36;
constexpr int32_t kTagPoint = 7;
constexpr int32_t kTagLine = 6;
constexpr int32_t kTagSegment = 10;
constexpr int32_t kTagRay = 11;
constexpr int32_t kTagVector = 13;

// The comparisons of direction below take this as a unit vector, so that dot products are cosines.
GeoPoint normal(const GeoLine& l) { return {l.a, l.b}; }
GeoLine fallback_line() { return {kGeoOne, geo_num_zero(), geo_num_zero()}; }

GeoLine reversed(const GeoLine& l) { return {geo_num_neg(l.a), geo_num_neg(l.b), geo_num_neg(l.c)}; }

// Whether the line turned by more than the bound up to which a point by it
// only drops onto it: 1 - cos of the turn above 1/100.
bool turned(const GeoLine& before, const GeoLine& now) {
  // The bound of 1/100 is a cosine of 0.99, a turn of about 8 degrees. A reversed line gives 1 -
  // (-1) = 2 and counts as turned, which is why compute tests for reversal first.
  const BcdWork turn = geo_num_sub(kGeoOne, geo_pt_dot(normal(now), normal(before)));
  return geo_num_less(geo_num_div(kGeoOne, geo_num_from_int(100)), turn);
}

// The other end of a segment, ray or vector that defines the point result,
// when that end is pinned or held: the end the point turns about.
const gobject* fixed_other_end(gobject* input, gobject* target) {
  const int32_t tag = input->class_tag();
  // A target that is no point, or a point that merely lies on the object without defining it, has
  // no end to turn about.
  if ((tag != kTagSegment && tag != kTagRay && tag != kTagVector) || target->class_tag() != kTagPoint ||
      !input->is_defining_point(target))
    return nullptr;
  const gobject* other = input->segment_start() == target ? input->segment_end() : input->segment_start();
  return other && (other->flags2 & (gflag2::kPinned | gflag2::kHeld)) ? other : nullptr;
}

// Whether the line kept its direction to the last digits (a direction
// typed back as shown turns it in its fifteenth digit).
bool kept_direction(const GeoLine& before, const GeoLine& now) {
  // The cross product is also near zero for a reversed line, so this test is meaningful only once
  // turned has ruled a reversal out.
  return geo_num_near_zero(geo_pt_cross(normal(before), normal(now)), kGeoOne, kNumNearUlps) != 0;
}

// A line (it has no direction of its own as a set of points) whose normal
// turned round: within the small-turn bound of its old one negated.
bool same_points_reversed(const gobject* input, const GeoLine& before, const GeoLine& now) {
  // Segments, rays and vectors are left out because their direction matters: a reversed one has to
  // carry its points round with it.
  return input->class_tag() == kTagLine && !turned(reversed(before), now);
}

// +1 when the line from the round object's point to the foot of c on the
// straight object's line faces the same way as that line.
int32_t side_of_line(const gobject* round, const gobject* straight, const GeoPoint& c) {
  const GeoLine m = straight->params();
  const GeoPoint f = geo_line_foot(c, m);
  // The fallback line covers the case where the foot falls on the round object's own point and no
  // line is defined by the two.
  const GeoLine n = geo_line_through_points(round->point(), f, fallback_line());
  return geo_num_is_negative(geo_pt_dot(normal(n), normal(m))) ? -1 : 1;
}
}  // namespace

// Replaces only the weight bits and keeps the other flags. The weight is cut to four bits, so 16
// would be stored as 0; a null result is ignored.
void geo_cons_set_weight(gobject* result, int32_t weight) {
  if (result)
    result->flags0 =
        static_cast<uint16_t>((result->flags0 & ~gflag0::kWeightMask) | ((weight & 0xF) << gflag0::kWeightShift));
}

// Null counts as neither circular nor linear, so callers can classify an input that was not found
// without testing it first.
bool geo_cons_circular(const gobject* o) { return o && (o->kind_code() == 5 || o->kind_code() == 7); }
bool geo_cons_linear(const gobject* o) { return o && (o->kind_code() == 6 || o->kind_code() == 10); }

// ---- three distances ----------------------------------------------------------------

construct_c_d_d_d::construct_c_d_d_d(edge* r1, edge* r2, edge* r3, gobject* result)
    : relation{r1, r2, r3}, target(geo_cons_basic(result)) {}

gobject* construct_c_d_d_d::result() const { return target; }
void construct_c_d_d_d::invalidate_result() { geo_cons_invalidate(target); }
void construct_c_d_d_d::set_result_style() { geo_cons_set_weight(target, 0); }

// A temporary two-distance recipe on the same target, loaded with the inputs, sides and branch
// already recorded here. It must not be attached again, since that would choose the branch anew
// from the present figure.
construct_c_d_d construct_c_d_d_d::centre_recipe() const {
  construct_c_d_d pair(relation[0], relation[1], nullptr, target);
  pair.input1 = input[0];
  pair.input2 = input[1];
  pair.side1 = side[0];
  pair.side2 = side[1];
  pair.branch = branch;
  return pair;
}

// Only the third slot is looked at, so a radius relation has to be passed as r3.
bool construct_c_d_d_d::radius_given() const { return relation[2] && relation[2]->class_tag() == kTagRadius; }

bool construct_c_d_d_d::inputs_defined() const {
  // With a given radius the third input is never filled in, so only the first two are tested.
  const int n = radius_given() ? 2 : 3;
  for (int i = 0; i < n; ++i)
    if (!geo_cons_defined(input[i])) return false;
  return true;
}

void construct_c_d_d_d::attach_to_relation_end() {
  if (!target) return;
  const int n = radius_given() ? 2 : 3;
  for (int i = 0; i < n; ++i) {
    input[i] = geo_cons_attach_input(relation[i], target);
    side[i] = relation[i] ? geo_cons_relation_side(relation[i]) : 1;
  }
  if (radius_given()) {
    // The radius comes from the radius relation; the centre is placed as
    // for two distances, on the branch of the present figure.
    construct_c_d_d pair(relation[0], relation[1], nullptr, target);
    pair.input1 = input[0];
    pair.input2 = input[1];
    // choose_branch reads just the two inputs, so the sides need not be copied into this temporary
    // recipe.
    pair.choose_branch(target);
    branch = pair.branch;
    return;
  }
  const GeoPoint c = target->point();
  const gobject* round[3];
  const gobject* straight[3];
  int nr = 0, nl = 0;
  for (gobject* in : input) {
    if (geo_cons_circular(in)) round[nr++] = in;
    if (geo_cons_linear(in)) straight[nl++] = in;
  }
  // Three lines are solved without a branch, and an input that is missing or of another kind
  // leaves nothing to choose from, so both get the default 1.
  if (nl == 3 || nr + nl != 3) {
    branch = 1;
  } else if (nr == 3) {
    const GeoPoint p[3] = {round[0]->point(), round[1]->point(), round[2]->point()};
    const BcdWork r[3] = {round[0]->radius(), round[1]->radius(), round[2]->radius()};
    branch = geo_apollonius_branch_ccc(c, p, r);
  } else if (nr == 2) {
    branch = geo_apollonius_branch_ccl(c, round[0]->point(), round[1]->point());
  } else {
    // What is left here is one round object and two lines, the cases of three and two round
    // objects having been taken above.
    branch = geo_apollonius_branch_cll(straight[1]->params(), c, round[0]->point(), straight[0]->params());
  }
}

bool construct_c_d_d_d::solve(GeoCircle* out) const {
  GeoApolloniusRound round[3];
  GeoApolloniusLine straight[3];
  int nr = 0, nl = 0;
  for (int i = 0; i < 3; ++i) {
    if (!input[i] || !relation[i]) return false;
    // o is the offset that the relation asks for on its side, and s is the sign with which the
    // unknown radius enters it.
    const BcdWork o = geo_cons_offset_radius(relation[i], input[i], side[i]);
    const int32_t s = geo_cons_radius_sign(relation[i], target, side[i]);
    if (geo_cons_circular(input[i]))
      round[nr++] = {input[i]->point(), o, s};
    else if (geo_cons_linear(input[i]))
      straight[nl++] = {input[i]->params(), o, s, -side[i]};
    else
      return false;
  }
  int32_t fail = 0;
  if (nr == 3)
    *out = geo_apollonius_ccc(round, branch, &fail);
  else if (nr == 2)
    *out = geo_apollonius_ccl(round, straight[0], branch, &fail);
  else if (nr == 1)
    *out = geo_apollonius_cll(round[0], straight, branch, &fail);
  else
    *out = geo_apollonius_lll(straight, &fail);
  // out may already have been written when this gives false, so callers use it only on success.
  return fail == 0;
}

void construct_c_d_d_d::compute() {
  if (!target) return;
  if (radius_given()) {
    target->set_parameter(relation[2]->relation_value());
    // The radius has been stored by now; a radius of zero still goes on to have its centre placed.
    if (geo_num_is_negative(relation[2]->relation_value())) return;
    construct_c_d_d pair = centre_recipe();
    pair.compute();
    return;
  }
  GeoCircle c{{geo_num_zero(), geo_num_zero()}, kGeoOne};
  if (!solve(&c)) {
    invalidate_result();
    return;
  }
  target->set_circle(c.centre, c.radius);
}

bool construct_c_d_d_d::result_holds() const {
  edge* const* r = relation;
  return geo_cons_incidences_hold(target, r, 3);
}

bool construct_c_d_d_d::is_solvable() const {
  // With a given radius only the placing of the centre can fail here; the sign of the radius is
  // left to compute.
  if (radius_given()) {
    construct_c_d_d pair = centre_recipe();
    return pair.is_solvable();
  }
  GeoCircle c;
  return solve(&c);
}

// ---- two distances --------------------------------------------------------------------

construct_c_d_d::construct_c_d_d(edge* r1, edge* r2, edge* steer, gobject* result)
    : relation1(r1), relation2(r2), steering(steer), target(geo_cons_basic(result)) {}

gobject* construct_c_d_d::result() const { return target; }
void construct_c_d_d::invalidate_result() { geo_cons_invalidate(target); }
void construct_c_d_d::set_result_style() { geo_cons_set_weight(target, 0); }

bool construct_c_d_d::inputs_defined() const {
  return geo_cons_defined(input1) && geo_cons_defined(input2) && geo_cons_defined(relation1) &&
         geo_cons_defined(relation2);
}

// Picks the branch from the position of o, which is the target itself or its partner point. The
// inputs must be set beforehand.
void construct_c_d_d::choose_branch(const gobject* o) {
  const GeoPoint c = o->point();
  const bool round1 = geo_cons_circular(input1), round2 = geo_cons_circular(input2);
  if (!input1 || !input2) {
    branch = 1;
  } else if (round1 && round2) {
    const GeoLine l = geo_line_through_points(input1->point(), input2->point(), fallback_line());
    // The branch depends on the order of the inputs, because swapping the two centres reverses the
    // line. A point exactly on the line of centres gets -1.
    branch = geo_num_is_negative(geo_line_eval(c, l)) ? 1 : -1;
  } else if (round1 && geo_cons_linear(input2)) {
    branch = side_of_line(input1, input2, c);
  } else if (round2 && geo_cons_linear(input1)) {
    // The sign is turned for the swapped order because centre_for passes branch here but -branch
    // when the circle comes first. For a side of +1 the stored branch is -1 in this order and 1 in
    // the other, and both hand -1 to the kernel.
    branch = -side_of_line(input2, input1, c);
  } else {
    branch = 1;
  }
}

void construct_c_d_d::attach_to_relation_end() {
  if (!target) return;
  // The inputs come first because choose_branch classifies them; the sides play no part in that
  // choice and can follow.
  input1 = geo_cons_attach_input(relation1, target);
  input2 = geo_cons_attach_input(relation2, target);
  gobject* s = steering ? steering->other_end(target) : nullptr;
  if (s) {
    // The partner crossing point records its branch: this one takes the
    // other.
    choose_branch(s);
    branch = -branch;
  } else {
    choose_branch(target);
  }
  side1 = geo_cons_relation_side(relation1);
  side2 = geo_cons_relation_side(relation2);
}

// Takes the offsets as arguments so that the free-radius recipe can pass in adjusted ones. Two
// lines have no branch and use the target's present point instead. A result of false means out
// must not be used.
bool construct_c_d_d::centre_for(const BcdWork& o1, const BcdWork& o2, GeoPoint* out) const {
  if (!input1 || !input2) return false;
  int32_t flag = 0;
  const bool round1 = geo_cons_circular(input1), round2 = geo_cons_circular(input2);
  if (round1 && round2) {
    *out = geo_circle_circle_point(input1->point(), o1, input2->point(), o2, -branch, target->point(), &flag);
  } else if (round1 && geo_cons_linear(input2)) {
    *out = geo_circle_offset_line_point(input1->point(), o1, input2->params(), o2, -branch, &flag);
  } else if (round2 && geo_cons_linear(input1)) {
    *out = geo_circle_offset_line_point(input2->point(), o2, input1->params(), o1, branch, &flag);
  } else if (geo_cons_linear(input1) && geo_cons_linear(input2)) {
    *out = geo_offset_lines_point(input1->params(), o1, input2->params(), o2, target->point(), &flag);
  } else {
    return false;
  }
  return flag == 0;
}

// The unnamed radius argument is ignored, as this recipe works out the centre only.
bool construct_c_d_d::solve(GeoPoint* centre, BcdWork*) const {
  if (!relation1 || !relation2) return false;
  return centre_for(geo_cons_centre_offset(relation1, side1), geo_cons_centre_offset(relation2, side2), centre);
}

void construct_c_d_d::compute() {
  if (!target) return;
  GeoPoint c{geo_num_zero(), geo_num_zero()};
  if (!solve(&c, nullptr)) {
    invalidate_result();
    return;
  }
  target->set_point(c);
}

bool construct_c_d_d::result_holds() const {
  edge* const r[2] = {relation1, relation2};
  return geo_cons_incidences_hold(target, r, 2);
}

bool construct_c_d_d::is_solvable() const {
  GeoPoint c;
  return target && solve(&c, nullptr);
}

// ---- two distances, free radius -------------------------------------------------------

namespace {
// Grows or shrinks the radius by lambda so that the two offset circles
// just touch (round = false: the line rule, first and third cases only).
void fit_radius(const BcdWork& d, BcdWork* o1, BcdWork* o2, BcdWork* r, int32_t s1, int32_t s2, bool round) {
  // Lambda is the change of radius, and each offset changes by its sign times lambda. For d = 10,
  // offsets 3 and 4 and both signs 1, lambda is (10 - 3 - 4) / 2 = 1.5, which gives offsets 4.5
  // and 5.5 that just reach each other. The other two cases treat one circle lying inside the
  // other in the same way. A zero divisor skips its case, and offsets that already meet keep
  // lambda at zero.
  BcdWork lambda = geo_num_zero();
  if (geo_num_less(geo_num_add(*o1, *o2), d) && s1 + s2 != 0)
    lambda = geo_num_div(geo_num_sub(geo_num_sub(d, *o1), *o2), geo_num_from_int(s1 + s2));
  else if (round && geo_num_less(geo_num_add(*o2, d), *o1) && s1 - s2 != 0)
    lambda = geo_num_div(geo_num_add(geo_num_sub(d, *o1), *o2), geo_num_from_int(s1 - s2));
  else if (geo_num_less(geo_num_add(*o1, d), *o2) && s2 - s1 != 0)
    lambda = geo_num_div(geo_num_sub(geo_num_add(d, *o1), *o2), geo_num_from_int(s2 - s1));
  *o1 = geo_num_add(*o1, geo_num_mul(geo_num_from_int(s1), lambda));
  *o2 = geo_num_add(*o2, geo_num_mul(geo_num_from_int(s2), lambda));
  *r = geo_num_add(*r, lambda);
}
}  // namespace

void construct_c_d_d_free_radius::attach_to_relation_end() {
  construct_c_d_d::attach_to_relation_end();
  // The radius at the time of attaching is kept as the wish; later solutions start from it and
  // depart from it only as far as needed.
  if (target) preferred_radius = target->circle().radius;
}

bool construct_c_d_d_free_radius::solve(GeoPoint* centre, BcdWork* radius) const {
  if (!relation1 || !relation2 || !input1 || !input2) return false;
  BcdWork o1 = geo_cons_centre_offset(relation1, side1);
  BcdWork o2 = geo_cons_centre_offset(relation2, side2);
  int32_t s1 = geo_cons_radius_sign(relation1, target, side1);
  int32_t s2 = geo_cons_radius_sign(relation2, target, side2);
  // Starting from the preferred radius each time lets the circle return to it once the inputs
  // allow, instead of drifting from one solution to the next.
  BcdWork r = preferred_radius;
  const bool round1 = geo_cons_circular(input1), round2 = geo_cons_circular(input2);
  if (round1 && round2) {
    fit_radius(geo_pt_distance_exact(input1->point(), input2->point()), &o1, &o2, &r, s1, s2, true);
  } else if (round1 != round2) {
    const gobject* round = round1 ? input1 : input2;
    const gobject* straight = round1 ? input2 : input1;
    // The line's relation counts with the sign its side gives it.
    if (round1)
      s2 = -(side2 * s2);
    else
      s1 = -(side1 * s1);
    // The distance is the line's value at the round object's point. Two lines skip the fitting
    // altogether and keep the preferred radius.
    fit_radius(geo_object_line_value(straight, round->point()), &o1, &o2, &r, s1, s2, false);
  }
  if (radius) *radius = r;
  return centre_for(o1, o2, centre);
}

void construct_c_d_d_free_radius::compute() {
  if (!target) return;
  // Put back before solving, so that the offsets and signs are read with the circle at the same
  // radius from which solve starts counting.
  target->set_parameter(preferred_radius);
  GeoPoint c{geo_num_zero(), geo_num_zero()};
  BcdWork r = geo_num_zero();
  if (!solve(&c, &r)) {
    invalidate_result();
    return;
  }
  // The centre belongs to the fitted radius r, so both are written together; keeping the preferred
  // radius would break the relations whenever lambda was not zero.
  target->set_point(c);
  target->set_parameter(r);
}

bool construct_c_d_d_free_radius::is_solvable() const {
  if (!target) return false;
  // Asking is not free of side effects: the target's radius is set to the preferred one and stays
  // so until the next compute.
  target->set_parameter(preferred_radius);
  GeoPoint c;
  BcdWork r;
  return solve(&c, &r);
}

// ---- one distance ---------------------------------------------------------------------

construct_c_d::construct_c_d(edge* r, gobject* result) : relation(r), target(geo_cons_basic(result)) {}

gobject* construct_c_d::result() const { return target; }
void construct_c_d::invalidate_result() { geo_cons_invalidate(target); }
// One distance leaves the centre free to slide along a curve, hence the weight 1, against 0 where
// the centre is fully placed and 2 where only the radius is set.
void construct_c_d::set_result_style() { geo_cons_set_weight(target, 1); }
bool construct_c_d::inputs_defined() const { return geo_cons_defined(input) && geo_cons_defined(relation); }

void construct_c_d::attach_to_relation_end() {
  if (!target) return;
  input = geo_cons_attach_input(relation, target);
  side = relation ? geo_cons_relation_side(relation) : 1;
}

// Moves the centre as little as the figure allows: by direction from a round input, and for a
// straight input according to how far the line has turned since its parameters were saved.
void construct_c_d::compute() {
  // A missing part leaves the target where it was and does not invalidate it.
  if (!target || !input || !relation) return;
  const BcdWork o = geo_cons_centre_offset(relation, side);
  GeoPoint c = target->point();
  if (geo_cons_circular(input)) {
    // The present centre gives only the direction from the input's point; the distance is replaced
    // by the offset o.
    target->set_point(geo_point_towards(input->point(), c, o));
    return;
  }
  if (!geo_cons_linear(input)) return;
  const GeoLine now = input->params();
  const gbasic_geomobj* line = geo_cons_basic(input);
  // Without saved parameters the old line equals the new one, so no turn is seen and the centre is
  // simply dropped onto the line.
  const GeoLine before = line ? geo_line_from_saved_params(*line) : now;
  if (const gobject* end = fixed_other_end(input, target)) {
    // The end of a segment, ray or vector turns about its fixed other end
    // by the whole turn, however small: dropping it onto the new line
    // would shorten the object by 1 - cos of the turn.
    const BcdWork angle = geo_angle_at(normal(before), normal(now));
    // This only turns the point. Control then goes on to the final drop at the end, which takes
    // the offset o into account and removes the rounding left by the rotation.
    if (!num_is_zero(angle)) c = geo_xf_apply(geo_xf_rotation_about(angle, end->point()), c);
  } else if (same_points_reversed(input, before, now)) {
    // Turned round, a line is the same set of points: its point only drops
    // onto it, on the side it lay on.
    target->set_point(geo_line_foot_cancelling(c, geo_line_offset(reversed(now), o)));
    return;
  } else if (turned(before, now)) {
    // The line has turned: the point turns with it as the old line maps
    // onto the new one.
    c = geo_xf_apply(geo_xf_line_to_line(before, now, GeoPoint{geo_num_zero(), geo_num_zero()}), c);
  } else if (!kept_direction(before, now)) {
    // A point dropped onto a line turned a little moves by its value in
    // plain sums: a figure of 1E-3 near 1E6 turned by 1E-4 degrees moves
    // its points by less than the plane's cancelling sums see.
    target->set_point(geo_line_foot(c, geo_line_offset(now, o)));
    return;
  }
  // A point carried onto the new line, or on a line that kept its
  // direction, stays where it lies on it.
  target->set_point(geo_line_foot_cancelling(c, geo_line_offset(now, o)));
}

bool construct_c_d::result_holds() const { return geo_cons_incidences_hold(target, &relation, 1); }

// The radius is written before the base recipe reads the offset of its distance relation.
void construct_c_d_radius::compute() {
  if (!target || !radius_relation) return;
  const BcdWork r = radius_relation->relation_value();
  target->set_parameter(r);
  // A negative radius leaves the circle undefined; placing it would
  // mark it defined again.
  if (geo_num_is_negative(r)) return;
  construct_c_d::compute();
}

// ---- concentric -----------------------------------------------------------------------

construct_c_concentric::construct_c_concentric(edge* r, gobject* result)
    : relation(r), target(geo_cons_basic(result)) {}

gobject* construct_c_concentric::result() const { return target; }
void construct_c_concentric::invalidate_result() { geo_cons_invalidate(target); }
void construct_c_concentric::set_result_style() { geo_cons_set_weight(target, 0); }
// Only the input is tested; the relation carries no value that this recipe would need.
bool construct_c_concentric::inputs_defined() const { return geo_cons_defined(input); }

void construct_c_concentric::attach_to_relation_end() {
  if (target) input = geo_cons_attach_input(relation, target);
}

void construct_c_concentric::compute() {
  if (!target) return;
  // A null input also ends here, as it does not count as circular. On success only the centre
  // changes and the radius is left alone.
  if (!geo_cons_circular(input)) {
    invalidate_result();
    return;
  }
  target->set_point(input->point());
}

void construct_c_concentric_radius::compute() {
  if (!target || !radius_relation) return;
  const BcdWork r = radius_relation->relation_value();
  target->set_parameter(r);
  if (geo_num_is_negative(r)) return;
  construct_c_concentric::compute();
}

// The first relation fixes the centre, and the radius then follows from the distance to a second
// object.
construct_c_concentric_d::construct_c_concentric_d(edge* c, edge* d, gobject* result)
    : concentric(c), distance(d), target(geo_cons_basic(result)) {}

gobject* construct_c_concentric_d::result() const { return target; }
void construct_c_concentric_d::invalidate_result() { geo_cons_invalidate(target); }
void construct_c_concentric_d::set_result_style() { geo_cons_set_weight(target, 0); }
bool construct_c_concentric_d::inputs_defined() const {
  // The distance relation is tested as well because its value enters the radius, whereas the
  // concentric relation only names its input.
  return geo_cons_defined(centre_input) && geo_cons_defined(distance_input) && geo_cons_defined(distance);
}

void construct_c_concentric_d::attach_to_relation_end() {
  if (!target) return;
  centre_input = geo_cons_attach_input(concentric, target);
  distance_input = geo_cons_attach_input(distance, target);
  side = distance ? geo_cons_relation_side(distance) : 1;
}

// Takes the centre from one input and solves for the radius, which is written together with the
// centre at the end.
void construct_c_concentric_d::compute() {
  if (!target || !distance || !distance_input) return;
  const BcdWork o = geo_cons_offset_radius(distance, distance_input, side);
  const int32_t s = geo_cons_radius_sign(distance, target, side);
  if (!geo_cons_circular(centre_input)) {
    invalidate_result();
    return;
  }
  const GeoPoint m = centre_input->point();
  const BcdWork sw = geo_num_from_int(s);
  BcdWork r = geo_num_zero();
  if (geo_cons_circular(distance_input)) {
    const BcdWork d = geo_pt_distance_exact(m, distance_input->point());
    // The test asks whether the centre m lies inside the other circle. With other radius 5, d = 2
    // and o = 5 the result is 7, a circle round the other one. From outside, d = 10, o = 3 and s =
    // 1 give 7, touching from without. A centre exactly on the circle takes the outside formula.
    r = geo_num_less(d, distance_input->radius()) ? geo_num_add(d, o) : geo_num_mul(sw, geo_num_sub(d, o));
  } else if (geo_cons_linear(distance_input)) {
    const BcdWork v = geo_num_abs(geo_object_line_value(distance_input, m));
    // The absolute value makes the radius independent of which side of the line the centre lies
    // on. A value of 6 with o = 2 and s = 1 gives 4; with o = 8 and s = -1 it gives 2.
    r = geo_num_mul(sw, geo_num_sub(v, o));
  }
  target->set_circle(m, r);
}

// ---- radius ---------------------------------------------------------------------------

construct_c_radius::construct_c_radius(edge* r, gobject* result) : relation(r), target(geo_cons_basic(result)) {}

gobject* construct_c_radius::result() const { return target; }
void construct_c_radius::invalidate_result() { geo_cons_invalidate(target); }
// Nothing but the radius is set, so the centre keeps both of its freedoms and the weight is 2.
void construct_c_radius::set_result_style() { geo_cons_set_weight(target, 2); }

void construct_c_radius::compute() {
  // The value is handed on without a test of its sign, as there is no centre to place that could
  // mark a circle of negative radius defined again.
  if (target && relation) target->set_parameter(relation->relation_value());
}
