/*
 * Searches a document's objects for equal relations and congruences, and makes images of objects
 * under a transformation. A request for an image first looks through the source's own relations;
 * failing that, it copies, styles, adds and links a new object. The twin relations set by
 * geo_doc_link_image are what that lookup follows from a source to its image.
 */
#include "firmware/geometry/model/document/geo_doc_relations.h"

#include <new>

#include "firmware/geometry/model/document/geometry_document.h"
#include "firmware/geometry/model/objects/relations/congruence.h"
#include "firmware/geometry/model/objects/relations/edge.h"
#include "firmware/geometry/model/objects/relations/image_relations.h"

namespace {
bool same_pair(gobject* a1, gobject* b1, gobject* a2, gobject* b2) {
  return (a1 == a2 && b1 == b2) || (a1 == b2 && b1 == a2);
}
}  // namespace

// The walk uses the list's own position (first, next), so calling this from inside another walk of
// all_objects would disturb that walk.
gobject* geo_doc_find_same_relation(GeoObjectStore* store, gobject* relation) {
  if (!relation || !relation->is_relation()) return nullptr;
  const edge* r = static_cast<const edge*>(relation);
  gob_list& all = store->all_objects;
  for (gobject* o = all.first(); o; o = all.next()) {
    // The given relation may already be in the list and must not be found as its own duplicate.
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
    // This tag test is what justifies the cast to gcongruence below.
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

namespace {
// The owner's list is created on first use; when that allocation fails the relation is silently
// left out.
void insert_into(gobject* owner, gobject* relation) {
  if (!owner->relations) owner->relations = new (std::nothrow) sorted_by_ce_type_gob_list;
  if (owner->relations) owner->relations->insert_sorted(relation);
}

// Clears only the field's own bits, so the other colours in the word survive. The mask keeps an
// oversized value out of neighbouring fields: 9 is stored as 1.
void set_colour(uint16_t* word, int32_t shift, int32_t value) {
  *word = static_cast<uint16_t>((*word & ~(gflag2::kColourMask << shift)) | ((value & gflag2::kColourMask) << shift));
}
}  // namespace

void geo_doc_link_image(GeometryDocument* doc, gobject* transform, gobject* source, gobject* image) {
  gimage* r1 = new (std::nothrow) gimage(transform, source, 1);
  gimage* r2 = new (std::nothrow) gimage(transform, image, 0);
  geo_doc_add_object(doc, r1);
  geo_doc_add_object(doc, r2);
  // With either relation missing no twins are set, which is why the image lookup tests twin before
  // following it.
  if (!r1 || !r2) return;
  r1->twin = r2;
  insert_into(r1, r2);
  r2->twin = r1;
  insert_into(r2, r1);
}

gobject* geo_doc_add_transformed_copy(GeometryDocument* doc, gobject* source, gobject* transform, int32_t label,
                                      int32_t line, int32_t fill) {
  if (source->relations) {
    gob_list& list = *source->relations;
    for (gobject* r = list.first(); r; r = list.next()) {
      if (r->class_tag() != kTraits_gimage.tag) continue;
      const gimage* g = static_cast<const gimage*>(r);
      // Only the relation naming the object as source (direction 1) leads to
      // its image; the other names the object's own source.
      if (g->direction == 1 && g->other_end(source) == transform && g->twin) return g->twin->second_end;
    }
  }
  gobject* copy = source->transformed_copy(transform);
  if (!copy) return nullptr;
  copy->set_primed_name(*source);
  copy->copy_style(*source);
  // Comes after copy_style so that the requested colours have the last word.
  geo_set_colours(copy, label, line, fill);
  if (doc->store.display_list.contains(source)) {
    // For a copy that is not a relation the duplicate search returns null at once, so this simply
    // adds and shows it.
    geo_doc_add_relation_unique(doc, copy);
  } else {
    geo_doc_add_object(doc, copy);
  }
  geo_doc_link_image(doc, transform, source, copy);
  return copy;
}

gobject* geo_doc_image_of_input(GeometryDocument* doc, gobject* input, gobject* transform, gobject* excluded) {
  // Null comes back as null, so optional inputs can be passed without a test.
  if (!input || input == excluded) return input;
  const int32_t fill = (input->flags2 >> gflag2::kFillColourShift) & gflag2::kColourMask;
  return geo_doc_add_transformed_copy(doc, input, transform, input->label_colour(), input->line_colour(), fill);
}

void geo_set_colours(gobject* object, int32_t label, int32_t line, int32_t fill) {
  set_colour(&object->flags2, gflag2::kLabelColourShift, label);
  set_colour(&object->flags2, gflag2::kLineColourShift, line);
  set_colour(&object->flags2, gflag2::kFillColourShift, fill);
}
