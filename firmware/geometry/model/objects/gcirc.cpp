/*
 * Chooses the recipe that computes a point or circle from its constraint count and the kinds of
 * its unplaced relations. free_construction answers count 0 itself and hands counts 1 to 3 to one
 * routine each, which matches the kinds in list order and offers a recipe or answers false. The
 * count is of constraints, not relations: a single concentric relation can fill count 2. A walk
 * moves a position kept in the list, so another walk of the same list disturbs one in progress.
 */
#include "firmware/geometry/model/objects/gcirc.h"

#include "firmware/geometry/model/constructions/circle/circle_constructions.h"
#include "firmware/geometry/model/constructions/ngon/ngon_constructions.h"
#include "firmware/geometry/model/constructions/point/point_constructions.h"
#include "firmware/geometry/model/constructions/recipe_inputs.h"
#include "firmware/geometry/model/gob_list.h"
#include "firmware/geometry/model/objects/relations/edge.h"

namespace {
// The kTag values are compared with class_tag() and the kKind values with pick_kind(). The two
// numberings differ, so a value of one must not be tested against the other.
constexpr int32_t kTagPoint = 7;
constexpr int32_t kTagConcentric = 37;
constexpr int32_t kKindConcentric = 18;
constexpr int32_t kKindDistance = 21;
constexpr int32_t kKindRadius = 27;
constexpr int32_t kKindImage = 25;
constexpr int32_t kKindTransformDefinition = 26;
constexpr int32_t kKindVectorDifference = 29;
constexpr int32_t kKindOnCurve = 30;
constexpr int32_t kKindAnimation = 31;

// A missing relation gives 0, which matches no kind tested below, so callers need no null test of
// their own.
int32_t kind(const gobject* r) { return r ? r->pick_kind() : 0; }
// The cast is unchecked: the caller must already know from the kind or from is_relation() that r
// is an edge.
edge* as_edge(gobject* r) { return static_cast<edge*>(r); }

// Whether a relation of the given class (unplaced ones only when asked)
// ties a to b.
bool related(gobject* a, gobject* b, int32_t tag, bool unplaced_only) {
  if (!a || !b || !a->relations) return false;
  gob_list& list = *a->relations;
  const bool found = [&] {
    for (gobject* r = list.first(); r; r = list.next()) {
      // Tag 0 accepts a relation of any class.
      if (tag && r->class_tag() != tag) continue;
      if (unplaced_only && (r->flags0 & gflag0::kPlaced)) continue;
      // is_relation() has to come first, because the list may hold objects that are not edges.
      if (r->is_relation() && as_edge(r)->other_end(a) == b) return true;
    }
    return false;
  }();
  return found;
}

}  // namespace

bool geo_relation_pair_allowed(gobject* object, gobject* r1, gobject* r2) {
  if (!r1 || !r2) return false;
  gobject* a = as_edge(r1)->other_end(object);
  gobject* b = as_edge(r2)->other_end(object);
  if (!a || !b) return false;
  // With neither end of type 1, only a concentric relation between them rules the pair out, placed
  // or not. Otherwise any unplaced relation between the two ends does.
  if (a->ce_type() != 1 && b->ce_type() != 1) return !related(a, b, kTagConcentric, false);
  return !related(a, b, 0, true);
}

bool gcirc::free_construction(construction** out, bool create) {
  switch (constraint_count) {
    case 0:
      return geo_cons_offer<null_construction>(out, create, static_cast<gobject*>(this));
    case 1:
      return construction_one(out, create);
    case 2:
      return construction_two(out, create);
    case 3:
      return construction_three(out, create);
    default:
      return false;
  }
}

bool gcirc::construction_one(construction** out, bool create) {
  gobject* r1 = first_unplaced_relation();
  switch (kind(r1)) {
    case kKindDistance:
      return geo_cons_offer<construct_c_d>(out, create, as_edge(r1), static_cast<gobject*>(this));
    case kKindRadius:
      return geo_cons_offer<construct_c_radius>(out, create, as_edge(r1), static_cast<gobject*>(this));
    case kKindOnCurve:
      return geo_cons_offer<construct_p_on_curve>(out, create, as_edge(r1), static_cast<gobject*>(this));
    case kKindAnimation:
      // The class test comes first, so a circle answers false here before any recipe is offered.
      return class_tag() == kTagPoint &&
             geo_cons_offer<construct_p_animation>(out, create, as_edge(r1), static_cast<gobject*>(this));
    default:
      return false;
  }
}

bool gcirc::construction_two(construction** out, bool create) {
  // Tested before the relations are read: a pinned or held object with two constraints gets the
  // null recipe whatever they are. With three constraints the same flags mean no recipe.
  if (flags2 & (gflag2::kPinned | gflag2::kHeld))
    return geo_cons_offer<null_construction>(out, create, static_cast<gobject*>(this));
  gobject* r1 = first_unplaced_relation();
  // next_unplaced() goes on from where first_unplaced_relation() stopped, so nothing may walk this
  // list between the two calls.
  gobject* r2 = r1 ? relations->next_unplaced() : nullptr;
  gobject* self = this;
  switch (kind(r1)) {
    case kKindConcentric:
      if (r2) return false;
      return geo_cons_offer<construct_c_concentric>(out, create, as_edge(r1), self);
    case kKindDistance:
      // Pairs are matched in list order, a distance (21) ahead of a radius (27). The reverse order
      // matches no case and answers false.
      if (kind(r2) == kKindRadius)
        return geo_cons_offer<construct_c_d_radius>(out, create, as_edge(r1), as_edge(r2), self);
      if (kind(r2) != kKindDistance || !geo_relation_pair_allowed(this, r1, r2)) return false;
      // Without a fixed size the radius is left to the recipe, and the null edge fills the place
      // of a third relation.
      if (!(flags1 & gflag1::kFixedSize))
        return geo_cons_offer<construct_c_d_d_free_radius>(out, create, as_edge(r1), as_edge(r2),
                                                           static_cast<edge*>(nullptr), self);
      {
        // Re-find r2 (the pair test walked other lists) and take the
        // relation after it as the steering one.
        gobject* first = first_unplaced_relation();
        gobject* second = first ? relations->next_unplaced() : nullptr;
        // May be null: the two distances are enough for the recipe to be offered.
        gobject* steer = second ? relations->next_unplaced() : nullptr;
        return geo_cons_offer<construct_c_d_d>(out, create, as_edge(first), as_edge(second), as_edge(steer), self);
      }
    case 24:
      // The dependent end of a dependency is computed by its own recipe.
      return !r2 && as_edge(r1)->second_end == self && geo_cons_offer<null_construction>(out, create, self);
    case kKindImage:
      return !r2 && geo_offer_image_recipe(out, create, r1);
    case kKindTransformDefinition:
      return !r2 && geo_cons_offer<construct_p_central_transform>(out, create, as_edge(r1)->first_end,
                                                                  as_edge(r1)->second_end);
    case kKindVectorDifference: {
      if (r2) return false;
      edge* r = as_edge(r1);
      // The last argument is 0 when this object is the second end of the relation and 1 when it is
      // not, so the recipe can tell which way round the difference runs.
      return geo_cons_offer<construct_p_vector_difference>(out, create, r, r->other_end(self), self,
                                                           static_cast<int32_t>(r->second_end != self));
    }
    // The animation relation, second in the list, drives the recipe; the curve relation only has
    // to be present.
    case kKindOnCurve:
      return kind(r2) == kKindAnimation && class_tag() == kTagPoint &&
             geo_cons_offer<construct_p_animation>(out, create, as_edge(r2), self);
    case 33:
      return !r2 && geo_cons_offer<null_construction>(out, create, self);
    case 34:
      return !r2 && geo_cons_offer<construct_c_ngon_special_point>(out, create, as_edge(r1), self);
    default:
      return false;
  }
}

bool gcirc::construction_three(construction** out, bool create) {
  if (flags2 & (gflag2::kPinned | gflag2::kHeld) || (flags1 & gflag1::kFixedSize)) return false;
  gobject* r1 = first_unplaced_relation();
  gobject* r2 = r1 ? relations->next_unplaced() : nullptr;
  gobject* r3 = r2 ? relations->next_unplaced() : nullptr;
  gobject* self = this;
  if (kind(r1) == kKindConcentric) {
    // The circle shared by centre and the object of the distance must differ. Concentric with A
    // and at a distance from A answers false; concentric with A and at a distance from B is
    // offered.
    if (kind(r2) == kKindDistance && as_edge(r1)->other_end(self) != as_edge(r2)->other_end(self))
      return geo_cons_offer<construct_c_concentric_d>(out, create, as_edge(r1), as_edge(r2), self);
    if (kind(r2) == kKindRadius)
      return geo_cons_offer<construct_c_concentric_radius>(out, create, as_edge(r1), as_edge(r2), self);
    return false;
  }
  // Three distances and two distances with a radius share one recipe; r3 is either the last
  // distance or the radius.
  if (kind(r1) == kKindDistance && kind(r2) == kKindDistance && (kind(r3) == kKindDistance || kind(r3) == kKindRadius))
    return geo_cons_offer<construct_c_d_d_d>(out, create, as_edge(r1), as_edge(r2), as_edge(r3), self);
  return false;
}
