// Which recipe computes a line (or a segment, vector or ray) from the
// relations attached to it.
#include "firmware/geometry/model/constructions/line/line_constructions.h"
#include "firmware/geometry/model/constructions/point/point_constructions.h"
#include "firmware/geometry/model/constructions/recipe_inputs.h"
#include "firmware/geometry/model/gob_list.h"
#include "firmware/geometry/model/objects/lines/gline.h"
#include "firmware/geometry/model/objects/relations/edge.h"

namespace {
constexpr int32_t kKindDistance = 21;
constexpr int32_t kKindAngle = 22;
constexpr int32_t kKindDirection = 23;
constexpr int32_t kKindDependency = 24;
constexpr int32_t kKindConicTangency = 37;
constexpr int32_t kTagIncidence = 27;
constexpr int32_t kKindImage = 25;

// A missing relation has kind 0, which equals none of the constants, so the pair tests below need
// no null checks. Kinds come from pick_kind and only incidence is told by class_tag; the two
// numberings differ, a point being 7 in one and 10 in the other.
int32_t kind(const gobject* r) { return r ? r->pick_kind() : 0; }
edge* as_edge(gobject* r) { return static_cast<edge*>(r); }

}  // namespace

// The choice goes by constraint_count, which is not the number of relations: one relation of
// weight 2 can use up both constraints.
bool gline::free_construction(construction** out, bool create) {
  gobject* self = this;
  if (constraint_count == 0) return geo_cons_offer<null_construction>(out, create, self);
  gobject* r1 = first_unplaced_relation();
  if (constraint_count == 1) {
    switch (kind(r1)) {
      case kKindDistance:
        return geo_cons_offer<construct_l_d>(out, create, as_edge(r1), self);
      case kKindAngle:
        return geo_cons_offer<construct_l_a>(out, create, as_edge(r1), self);
      case kKindDirection:
        return geo_cons_offer<construct_l_dir>(out, create, as_edge(r1), self);
      case kKindConicTangency:
        return geo_cons_offer<construct_l_tangent_to_conic>(out, create, as_edge(r1), self);
      default:
        return false;
    }
  }
  // Three or more constraints have no recipe here.
  if (constraint_count != 2) return false;
  if (flags2 & (gflag2::kPinned | gflag2::kHeld)) return geo_cons_offer<null_construction>(out, create, self);
  // next_unplaced continues the walk that first_unplaced_relation began, so no other walk of this
  // list may come between them.
  gobject* r2 = r1 ? relations->next_unplaced() : nullptr;
  // This test stands before the pairs because a distance of weight 2 settles the line alone,
  // whatever r2 is.
  if (kind(r1) == kKindDistance && r1->weight() == 2)
    return geo_cons_offer<construct_l_parallel_d>(out, create, as_edge(r1), self);
  if (kind(r1) == kKindDistance && kind(r2) == kKindDistance)
    return geo_cons_offer<construct_l_d_d>(out, create, as_edge(r1), as_edge(r2), self);
  // The pair tests depend on order: the distance has to come first in the list. The recipe takes
  // the angle first, hence the swapped arguments; the direction case below does the same.
  if (kind(r1) == kKindDistance && kind(r2) == kKindAngle)
    return geo_cons_offer<construct_l_a_d>(out, create, as_edge(r2), as_edge(r1), self);
  if (kind(r1) == kKindDistance && kind(r2) == kKindDirection)
    return geo_cons_offer<construct_l_dir_d>(out, create, as_edge(r2), as_edge(r1), self);
  if (r1 && r1->class_tag() == kTagIncidence && kind(r2) == kKindConicTangency)
    return geo_cons_offer<construct_l_tp_tangent_to_conic>(out, create, as_edge(r1), as_edge(r2), self);
  // At the second end of a dependency the line is the dependent object, so it gets the null
  // recipe; at the first end it is an input and this test does not apply.
  if (kind(r1) == kKindDependency && !r2 && as_edge(r1)->second_end == self)
    return geo_cons_offer<null_construction>(out, create, self);
  if (kind(r1) == kKindImage && !r2) return geo_offer_image_recipe(out, create, r1);
  return false;
}
