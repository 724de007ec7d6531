/*
 * Turns a relation and a recorded side into the numbers a recipe solves with: how far a centre
 * must lie from the other end, and how that distance reacts to a growing radius. The side is read
 * from the present figure and handed back in later calls, so that the result stays on the same
 * solution while its inputs move.
 */
#include "firmware/geometry/model/constructions/construction_rules.h"

#include "firmware/geometry/model/objects/relations/edge.h"
#include "firmware/geometry/numerics/kernel/geo_distances.h"
#include "firmware/geometry/numerics/number/geo_number.h"

namespace {
constexpr int32_t kKindCircle = 5;
constexpr int32_t kKindPoint = 7;
constexpr int32_t kKindLine = 6;
constexpr int32_t kKindSegment = 10;
constexpr int32_t kTagArc = 1;
constexpr int32_t kTagBasicCircle = 4;
constexpr int32_t kTagCircle = 5;
constexpr int32_t kTagIncidence = 27;
constexpr int32_t kTagTangency = 28;
constexpr int32_t kTagDistance = 29;

bool circular(const gobject* o) { return o && (o->kind_code() == kKindCircle || o->kind_code() == kKindPoint); }
bool linear(const gobject* o) { return o && (o->kind_code() == kKindLine || o->kind_code() == kKindSegment); }
bool round_curve(const gobject* o) { return o->class_tag() == kTagCircle || o->class_tag() == kTagArc; }
BcdWork abs_sub(const BcdWork& a, const BcdWork& b) { return geo_num_abs(geo_num_sub(a, b)); }
BcdWork abs_add(const BcdWork& a, const BcdWork& b) { return geo_num_abs(geo_num_add(a, b)); }
}  // namespace

// Circular ends that lie apart give -1. Against a line, a negative value of the centre in the
// line's equation gives 1, and a value of zero counts as -1.
int32_t geo_cons_relation_side(const edge* r) {
  const gobject* x = r->first_end;
  const gobject* y = r->second_end;
  if (circular(x) && circular(y)) return geo_circles_apart(x->circle(), y->circle()) ? -1 : 1;
  if ((circular(x) && linear(y)) || (linear(x) && circular(y))) {
    const gobject* round = circular(x) ? x : y;
    const gobject* straight = circular(x) ? y : x;
    return geo_num_is_negative(geo_line_eval(round->point(), straight->params())) ? 1 : -1;
  }
  if (linear(x) && linear(y)) return geo_num_is_negative(geo_line_intersect_point(x->params(), y->params())) ? 1 : -1;
  return -1;
}

BcdWork geo_cons_centre_offset(const edge* r, int32_t s) {
  const gobject* x = r->first_end;
  const gobject* y = r->second_end;
  const BcdWork w = r->relation_value();
  const int32_t tag = r->class_tag();
  // Radii 5 and 2 in tangency give 3 for positive s (one inside the other) and 7 otherwise. A
  // distance of 1 turns these into 2 and 8.
  if (circular(x) && circular(y)) {
    const BcdWork rx = x->radius(), ry = y->radius();
    if (tag == kTagIncidence) return x->kind_code() == kKindCircle ? rx : ry;
    if (tag == kTagTangency) return s > 0 ? abs_sub(rx, ry) : abs_add(rx, ry);
    if (tag == kTagDistance) return s > 0 ? geo_num_sub(abs_sub(rx, ry), w) : geo_num_add(abs_add(rx, ry), w);
    return geo_num_zero();
  }
  // Here the offset is signed: positive s asks for the line's negative side, matching
  // geo_cons_relation_side. Incidence returns the relation's value before the sign is applied.
  if ((circular(x) && linear(y)) || (linear(x) && circular(y))) {
    const BcdWork radius = (circular(x) ? x : y)->radius();
    BcdWork v = geo_num_zero();
    if (tag == kTagIncidence) return w;
    if (tag == kTagTangency) v = radius;
    if (tag == kTagDistance) v = geo_num_add(w, radius);
    return s > 0 ? geo_num_neg(v) : v;
  }
  if (linear(x) && linear(y)) return s != 0 ? geo_num_neg(w) : w;
  return geo_num_zero();
}

BcdWork geo_cons_offset_radius(const edge* r, const gobject* input, int32_t s) {
  const BcdWork w = r->relation_value();
  if (circular(input)) {
    if (!round_curve(input)) return w;
    // With radius 5 and value 2 this gives 3 for s >= 0 and 7 for negative s.
    return geo_num_add(s >= 0 ? geo_num_neg(w) : w, input->circle().radius);
  }
  if (linear(input)) return w;
  return geo_num_zero();
}

int32_t geo_cons_radius_sign(const edge* r, const gobject* result, int32_t s) {
  const gobject* other = r->other_end(result);
  // A basic circle grows like a circle against a line or point (else a
  // circle tangent to three lines could never be found).
  if (!other || other->kind_code() != kKindCircle)
    return result && (round_curve(result) || result->class_tag() == kTagBasicCircle) ? 1 : 0;
  if (!round_curve(other)) return 0;
  // Outside, the centre offset is a sum and grows with the result's radius. Inside a larger circle
  // it is a difference and shrinks: 5 - 2 = 3 becomes 5 - 3 = 2.
  return s <= 0 ? 1 : -1;
}
