/*
 * Gives selections their default behaviour and the shared steps that impose, find and remove a
 * measured value. Those steps build a temporary relation with create_object and compare it with
 * the document's own; only store_measurement hands it over to the document, after which the figure
 * is rebuilt. Elsewhere the temporary is deleted before returning. The stored flag follows the
 * outcome, and the take and release functions manage the lifetime by a count.
 */
#include "firmware/geometry/model/document/geo_selection.h"

#include "firmware/geometry/model/archive/cp_file.h"
#include "firmware/geometry/model/document/geo_doc_relations.h"
#include "firmware/geometry/model/document/geo_recompute.h"
#include "firmware/geometry/model/document/geo_scale_rules.h"
#include "firmware/geometry/model/document/geometry_document.h"
#include "firmware/geometry/model/objects/gobject.h"
#include "firmware/geometry/numerics/kernel/geo_point.h"
#include "firmware/geometry/numerics/number/geo_number.h"
#include "firmware/geometry/ui/messages/geo_messages.h"
#include "firmware/geometry/ui/selection/geo_selector.h"
#include "firmware/screen/calcstring/calc_string.h"

// The front end's selector from the start (tests replace it).
GeoSelectionMaker geo_selection_maker = geo_selection_make;

char* geo_selection_text_copy(char* to, uint32_t capacity, const SelectionText& from) {
  if (!to || capacity == 0) return to;
  const int n = str_length_n(from.text, static_cast<int>(kSelectionTextSize));
  const int room = static_cast<int>(capacity) - 1;
  // One byte is kept for the terminator: with capacity 8 and a text of 12 bytes, room and limit
  // are 7 and the 0 goes to index 7.
  const int limit = n < room ? n : room;
  // A two-byte character that does not fit whole leaves a 0 in its place.
  str_copy_n(limit, to, from.text);
  to[limit] = '\0';
  return to;
}

GeometrySelection* geo_selection_take(GeometrySelection* s) {
  if (s) ++s->ref_count;
  return s;
}

void geo_selection_release(GeometrySelection* s) {
  if (!s) return;
  // A new selection starts at count 0, so a release deletes it at 0 as well as at 1; from 2 the
  // count drops to 1 and the object stays.
  if (s->ref_count < 2)
    delete s;
  else
    --s->ref_count;
}

void GeometrySelection::value(BcdWork* out, int32_t) { *out = geo_num_zero(); }

void GeometrySelection::set_kind(int32_t k) {
  kind = static_cast<uint16_t>(k);
  // The hook runs after the assignment, so an override already sees the new kind.
  on_kind_changed();
}

void GeometrySelection::value_text(SelectionText* out, int32_t) { out->text[0] = '\0'; }

void GeometrySelection::position(GeoPoint* out) { *out = GeoPoint{geo_num_zero(), geo_num_zero()}; }

const char* GeometrySelection::kind_label(int32_t) { return ""; }

// The call is virtual, so a class that overrides only value_text gets its kind 0 text here too.
void GeometrySelection::description_text(SelectionText* out) { value_text(out, 0); }

gobject* GeometrySelection::create_object(uint8_t*, const char*) { return nullptr; }

namespace {
// The document's own relation equal to `made` (same kind, same ends).
gobject* same_relation(GeometryDocument* doc, gobject* made) {
  return doc && made ? geo_doc_find_same_relation(&doc->store, made) : nullptr;
}

uint16_t first_length_refusal(GeometryDocument* doc, const gobject* made) {
  BcdWork wanted, present;
  return geo_length_fixed_by(made, &wanted, &present) ? geo_doc_scale_refusal(&doc->store, wanted, present) : 0;
}
}  // namespace

// Both pointers must be valid. The old marks are cleared before select_parts runs, so the marks it
// spreads survive.
void geo_doc_select_object(GeometryDocument* doc, gobject* object) {
  for (gobject* o : doc->store.all_objects.members())
    o->flags1 = static_cast<uint16_t>(o->flags1 & ~(gflag1::kSelected | gflag1::kSelectedThroughParts));
  object->flags1 |= gflag1::kSelected;
  object->select_parts();
}

int32_t GeometrySelection::store_measurement(GeometryDocument* doc, const char* text) {
  // Starts at 0 because create_object sets it only on a refusal. That separates the two null
  // results: a refused text is rejected, while a kind that imposes nothing counts as done.
  uint8_t error = 0;
  gobject* made = create_object(&error, text);
  if (!made) {
    stored = error ? 0 : 1;
    return error ? kGeoStoreRejected : kGeoStoreDone;
  }
  // The relation is still owned here and has to be deleted. An equal relation already in the
  // document counts as success, so storing the same value twice adds no duplicate.
  if (!doc || same_relation(doc, made)) {
    delete made;
    stored = doc ? 1 : 0;
    return doc ? kGeoStoreDone : kGeoStoreNotStored;
  }
  // A first length the view could not follow is refused before anything
  // scales.
  if (const uint16_t code = first_length_refusal(doc, made)) {
    delete made;
    geo_error_box(code);
    stored = 0;
    return kGeoStoreRejected;
  }
  // From here the document owns the relation, so the failure path below must not delete it; it
  // stays in the figure and is selected.
  geo_doc_add_object(doc, made);
  // Rebuilt (the points held first) and recomputed unless the rebuild
  // found the figure unsatisfiable.
  if (geo_doc_update(&doc->store) == 0) {
    stored = 1;
    return kGeoStoreDone;
  }
  geo_doc_select_object(doc, made);
  stored = 0;
  return kGeoStoreNotStored;
}

void GeometrySelection::remove_measurement(GeometryDocument* doc) {
  // Made only as a pattern for the search. If it is null nothing is found, and the delete does
  // nothing. A match goes through the removal cascade but is not purged here.
  gobject* made = create_object(nullptr, nullptr);
  if (gobject* found = same_relation(doc, made)) geo_doc_mark_related(&doc->store, found);
  delete made;
  stored = 0;
}

// Also refreshes the stored flag, so asking changes the selection's state. Without a document the
// answer is false.
bool GeometrySelection::exists(GeometryDocument* doc) {
  gobject* made = create_object(nullptr, nullptr);
  stored = same_relation(doc, made) ? 1 : 0;
  delete made;
  return stored != 0;
}

void GeometrySelection::name_text(SelectionText* out) { out->text[0] = '\0'; }

gobject* GeometrySelection::entity(int32_t) const { return nullptr; }

bool GeometrySelection::value_acceptable(const BcdWork& v) { return geo_num_below_1e7(v) != 0; }

void GeometrySelection::write(CPWriteFile& file) { file.write_u32(kind); }

// Must consume exactly what write produced, a 32-bit value narrowed back to 16 bits, or whatever
// is read next from the file would be out of step.
void GeometrySelection::read(CPReadFile& file) { kind = static_cast<uint16_t>(file.read_u32()); }
