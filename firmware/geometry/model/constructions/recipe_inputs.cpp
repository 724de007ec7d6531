/*
 * Null-tolerant helpers with which recipes cast, test and fetch their objects; fetching an input
 * also tells that input which relation it now serves.
 */
#include "firmware/geometry/model/constructions/recipe_inputs.h"

#include "firmware/geometry/model/objects/gbasic_geomobj.h"
#include "firmware/geometry/model/objects/relations/edge.h"

gbasic_geomobj* geo_cons_basic(gobject* o) { return dynamic_cast<gbasic_geomobj*>(o); }

bool geo_cons_defined(const gobject* o) { return o && o->is_defined(); }

gobject* geo_cons_attach_input(edge* relation, gobject* result) {
  gobject* in = relation ? relation->other_end(result) : nullptr;
  if (in) in->adjust_to_input(relation);
  return in;
}
