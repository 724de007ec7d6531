/*
 * Finds lines that carry both an incidence with a point and a tangency with a conic, and lets the
 * tangent recipe record the side for each. The walk over all objects uses the list's own cursor,
 * while the search through a line's relations steps through nodes, so the two do not disturb each
 * other.
 */
#include "firmware/geometry/model/document/geo_tangent_sides.h"

#include "firmware/geometry/model/constructions/line/line_constructions.h"
#include "firmware/geometry/model/document/geo_object_store.h"
#include "firmware/geometry/model/objects/geo_class_tags.h"
#include "firmware/geometry/model/objects/lines/gline.h"
#include "firmware/geometry/model/objects/relations/edge.h"

namespace {
constexpr int32_t kKindConicTangency = 37;

// The line's incidence with a point and its tangency with a conic (the
// relations the tangent recipe reads), or false.
bool tangent_relations(const gobject* line, edge** incidence, edge** tangency) {
  *incidence = *tangency = nullptr;
  if (!line->relations) return false;
  const CPListNode* node = line->relations->head();
  for (int32_t i = 0; node && i < line->relations->count; ++i, node = node->next) {
    gobject* r = *static_cast<gobject* const*>(node->element);
    // A removed relation can still be in the list, and the cast to edge below holds only for
    // relations.
    if (r->state() == kGeoStateRemoved || !r->is_relation()) continue;
    edge* e = static_cast<edge*>(r);
    const gobject* other = e->other_end(line);
    // The first match of each sort wins; later ones are ignored.
    if (!*incidence && r->class_tag() == kGeoTagIncidence && other && other->class_tag() == kGeoTagPoint)
      *incidence = e;
    else if (!*tangency && r->pick_kind() == kKindConicTangency)
      *tangency = e;
  }
  return *incidence && *tangency;
}
}  // namespace

void geo_doc_record_tangent_sides(GeoObjectStore* store) {
  gob_list& all = store->all_objects;
  for (gobject* o = all.first(); o; o = all.next()) {
    if (!dynamic_cast<gline*>(o)) continue;
    edge *incidence, *tangency;
    if (!tangent_relations(o, &incidence, &tangency)) continue;
    // The recipe is a temporary, built from relations that exist already.
    construct_l_tp_tangent_to_conic recipe(incidence, tangency, o);
    recipe.record_side();
  }
}
