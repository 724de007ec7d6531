#include "firmware/geometry/model/document/geo_doc_relations.h"

#include "firmware/geometry/model/document/geometry_document.h"
#include "firmware/geometry/model/objects/relations/congruence.h"
#include "firmware/geometry/model/objects/relations/edge.h"

namespace {
bool same_pair(gobject* a1, gobject* b1, gobject* a2, gobject* b2) {
  return (a1 == a2 && b1 == b2) || (a1 == b2 && b1 == a2);
}
}  // namespace

gobject* geo_doc_find_same_relation(GeoObjectStore* store, gobject* relation) {
  if (!relation || !relation->is_relation()) return nullptr;
  const edge* r = static_cast<const edge*>(relation);
  gob_list& all = store->all_objects;
  for (gobject* o = all.first(); o; o = all.next()) {
    if (o == relation || !o->is_relation() || o->ce_type() != relation->ce_type()) continue;
    const edge* e = static_cast<const edge*>(o);
    if (same_pair(e->first_end, e->second_end, r->first_end, r->second_end)) return o;
  }
  return nullptr;
}

gobject* geo_doc_add_relation_unique(GeometryDocument* doc, gobject* relation) {
  if (gobject* found = geo_doc_find_same_relation(&doc->store, relation)) return found;
  geo_doc_add_object(doc, relation);
  if (relation) doc->store.display_list.append(relation);
  return nullptr;
}

gcongruence* geo_doc_find_congruence(GeoObjectStore* store, gobject* first, gobject* second) {
  gob_list& all = store->all_objects;
  for (gobject* o = all.first(); o; o = all.next()) {
    const int32_t tag = o->class_tag();
    if (tag != 31 && tag != 32) continue;
    gcongruence* c = static_cast<gcongruence*>(o);
    if (same_pair(c->first_segment, c->second_segment, first, second)) return c;
  }
  return nullptr;
}

gcongruence* geo_doc_add_congruence(GeometryDocument* doc, gobject* first, gobject* second) {
  gcongruence* c = geo_make_congruence(first, second);
  geo_doc_add_object(doc, c);
  return c;
}
