// Which recipe computes a conic, by its constraint count and the kinds of
// its unplaced relations.
#include "firmware/geometry/model/constructions/conic/conic_constructions.h"
#include "firmware/geometry/model/constructions/point/point_constructions.h"
#include "firmware/geometry/model/constructions/recipe_inputs.h"
#include "firmware/geometry/model/gob_list.h"
#include "firmware/geometry/model/objects/conics/gellipse.h"
#include "firmware/geometry/model/objects/relations/edge.h"

namespace {
constexpr int32_t kKindCentre = 19;
constexpr int32_t kKindAxisPoint = 20;
constexpr int32_t kKindDependency = 24;
constexpr int32_t kKindImage = 25;
constexpr int32_t kKindOnCurve = 30;

int32_t kind(const gobject* r) { return r ? r->pick_kind() : 0; }
edge* as_edge(gobject* r) { return static_cast<edge*>(r); }

// Two axis-point relations in the order of the axis ends their points
// stand on (a relation joins the list ahead of those of its kind, so the
// list alone would swap the axes at every recomputation).
void order_axes(const GeoConicShape& s, gobject* self, gobject** a, gobject** b) {
  gobject* pa = as_edge(*a)->other_end(self);
  gobject* pb = as_edge(*b)->other_end(self);
  if (pa && pb && !geo_conic_pick_axis_end(s, pa->point()) && geo_conic_pick_axis_end(s, pb->point())) {
    gobject* t = *a;
    *a = *b;
    *b = t;
  }
}
}  // namespace

bool gellipse::free_construction(construction** out, bool create) {
  gobject* self = this;
  if (constraint_count == 0) return geo_cons_offer<null_construction>(out, create, self);
  gobject* r1 = first_unplaced_relation();
  gobject* r2 = r1 ? relations->next_unplaced() : nullptr;
  gobject* r3 = r2 ? relations->next_unplaced() : nullptr;
  switch (constraint_count) {
    case 1:
      if (flags2 & (gflag2::kPinned | gflag2::kHeld)) return false;
      if (kind(r1) == kKindAxisPoint) {
        // The axis end nearer the point follows it.
        gobject* p = as_edge(r1)->other_end(self);
        const int32_t axis = p ? geo_conic_pick_axis_end(shape, p->point()) : 1;
        return geo_cons_offer<construct_ellipse_ax>(out, create, as_edge(r1), self, axis);
      }
      if (kind(r1) == kKindOnCurve)
        return geo_cons_offer<construct_central_conic_oncurve>(out, create, as_edge(r1), self, shape.kind);
      return false;
    case 2:
      if (kind(r1) == kKindCentre) return geo_cons_offer<construct_ellipse_c>(out, create, as_edge(r1), self);
      if (kind(r1) == kKindAxisPoint && kind(r2) == kKindAxisPoint) {
        order_axes(shape, self, &r1, &r2);
        return geo_cons_offer<construct_ellipse_ax_ax>(out, create, as_edge(r1), as_edge(r2), self);
      }
      if (kind(r1) == kKindDependency && !r2 && as_edge(r1)->second_end == self)
        return geo_cons_offer<null_construction>(out, create, self);
      if (kind(r1) == kKindImage && !r2) return geo_offer_image_recipe(out, create, r1);
      return false;
    case 3:
      if (kind(r1) == kKindCentre && kind(r2) == kKindAxisPoint)
        return geo_cons_offer<construct_ellipse_c_ax>(out, create, as_edge(r1), as_edge(r2), self);
      return false;
    case 4:
      if (kind(r1) == kKindCentre && kind(r2) == kKindAxisPoint && kind(r3) == kKindAxisPoint) {
        order_axes(shape, self, &r2, &r3);
        return geo_cons_offer<construct_ellipse_c_ax_ax>(out, create, as_edge(r1), as_edge(r2), as_edge(r3), self);
      }
      return false;
    default:
      return false;
  }
}
