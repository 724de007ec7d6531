/*
 * Owns a document's objects and manages their storage, undo point and scaling. The working lists
 * only refer to objects, while owned_ keeps each adopted one until the destructor. A length
 * constraint can rescale the drawing only while scale_constraints is 0: geo_doc_scale_refusal asks
 * the listener beforehand, and geo_doc_fix_scale applies the same transform and then informs it.
 */
#include "firmware/geometry/model/document/geo_object_store.h"

#include <new>

#include "firmware/geometry/model/archive/cp_file.h"
#include "firmware/geometry/model/constructions/construction_list.h"
#include "firmware/geometry/model/document/geo_scale_rules.h"
#include "firmware/geometry/model/document/geo_transform_listener.h"
#include "firmware/geometry/model/objects/gobject.h"
#include "firmware/geometry/numerics/number/geo_number.h"

namespace {
// Every object of the list, removed ones included, without using the
// list's own iteration (the caller may be inside one).
template <class F>
void each_object(const gob_list& list, F f) {
  // The nodes form a ring, so the count ends the walk; the null test covers an empty list. Each
  // element points to a box holding the object pointer, hence the double indirection.
  const CPListNode* node = list.head();
  for (int32_t i = 0; node && i < list.count; ++i, node = node->next)
    if (gobject* const* box = static_cast<gobject* const*>(node->element)) f(*box);
}
}  // namespace

GeoObjectStore::GeoObjectStore() : recipes(new (std::nothrow) construction_list), world_transform(geo_xf_identity()) {}

GeoObjectStore::~GeoObjectStore() {
  // Detaching calls into the objects, so it must happen before they are deleted below. The
  // recipes, which may point at objects, also go first.
  clear();
  delete recipes;
  delete listener;
  each_object(owned_, [](gobject* o) { delete o; });
  owned_.clear();
}

void GeoObjectStore::adopt(gobject* object) {
  // A second entry for the same object would make the destructor delete it twice.
  if (object && !owned_.contains(object)) owned_.prepend_object(object);
}

void GeoObjectStore::clear() {
  each_object(all_objects, [](gobject* o) { o->detach(); });
  all_objects.clear();
  display_list.clear();
  undo_status = kGeoUndoNone;
  undo_word = 1;
  scale_constraints = 0;
  transform_changed = 0;
}

void GeoObjectStore::write(CPWriteFile& file) {
  // Links are cleared on both lists before either is written, not between the two writes.
  each_object(all_objects, [](gobject* o) { o->clear_link(); });
  each_object(display_list, [](gobject* o) { o->clear_link(); });
  all_objects.write(file);
  display_list.write(file);
}

void GeoObjectStore::read(CPReadFile& file) {
  // The lists are read in the order write() stores them.
  all_objects.read(file, true);
  display_list.read(file, false);
  undo_status = kGeoUndoNone;
  changed = 1;
  construction_error = 0;
  // The new list is allocated before the old one is deleted; if memory runs out, the old one is
  // emptied and kept in use.
  if (construction_list* fresh = new (std::nothrow) construction_list) {
    delete recipes;
    recipes = fresh;
  } else if (recipes) {
    recipes->delete_all();
  }
  undo_word = 1;
  transform_changed = 1;
  int32_t pinned = 0;
  geo_doc_count_scale_constraints(this, &pinned, &scale_constraints);
  name_registry = nullptr;
}

void GeoObjectStore::set_listener(transform_event_handler* l) {
  // Setting the current listener again must not delete it.
  if (listener != l) delete listener;
  listener = l;
}

void geo_store_set_undo_point(GeoObjectStore* store) {
  // Purging precedes the commit and the display copy, so the saved copy is taken from a purged
  // list. Only the first purge gets the registry, so names are given back once.
  store->all_objects.purge_removed(store->name_registry);
  store->display_list.purge_removed(nullptr);
  store->all_objects.commit();
  store->undo_status = kGeoUndoPossible;
  store->saved_undo_word = store->undo_word;
  store->saved_scale_constraints = store->scale_constraints;
  store->saved_display_list.copy_from(store->display_list);
  store->transform_changed = 0;
}

// Uses the list's own iteration, so it must not be called inside a walk of all_objects. Both
// counters are written unconditionally and may not be null.
gobject* geo_doc_count_scale_constraints(GeoObjectStore* store, int32_t* pinned, int32_t* constraints) {
  gobject* last = nullptr;
  *pinned = 0;
  *constraints = 0;
  for (gobject* o = store->all_objects.first(); o; o = store->all_objects.next()) {
    if (geo_is_pinned_point(o)) {
      ++*pinned;
      last = o;
    }
    if (geo_is_scale_constraint(o)) ++*constraints;
  }
  return last;
}

namespace {
// The transform a first length imposes on the drawing; false when it
// scales nothing (a later length, more than one pinned point, a length or
// ratio of exactly 0). A tiny length or ratio still scales: the view's
// window test refuses what it cannot show, so nothing is dragged onto
// another point unscaled.
bool first_length_transform(GeoObjectStore* store, const BcdWork& wanted, const BcdWork& present, GeoTransform* out) {
  if (store->scale_constraints != 0) return false;
  int32_t pinned = 0, constraints = 0;
  gobject* pin = geo_doc_count_scale_constraints(store, &pinned, &constraints);
  // Scaling about one point cannot keep two different pinned points in place.
  if (pinned > 1 || num_is_zero(wanted) || num_is_zero(present)) return false;
  // A length of 3 that should be 6 gives k = 2: distances double, and a single pinned point stays
  // where it is.
  const BcdWork k = geo_num_div_plain(wanted, present);
  // A quotient can still leave the finite range or become 0 although both lengths are nonzero.
  if (geo_num_kind(k) != kGeoFinite || num_is_zero(k)) return false;
  *out = pin ? geo_xf_dilation_about(k, pin->point()) : geo_xf_scaling(k, k);
  return true;
}
}  // namespace

void geo_doc_fix_scale(GeoObjectStore* store, const BcdWork& wanted, const BcdWork& present) {
  GeoTransform xf;
  if (first_length_transform(store, wanted, present, &xf)) {
    store->world_transform = xf;
    store->transform_changed = 1;
    store->all_objects.transform_params_all(store->world_transform);
    if (store->listener) store->listener->on_transform(store->world_transform, 1);
  }
  // Counted even when nothing was scaled, so the next length finds a nonzero count and leaves the
  // drawing's size alone.
  ++store->scale_constraints;
}

// Shares its test with geo_doc_fix_scale, so the answer holds only if asked before that call
// raises the count.
uint16_t geo_doc_scale_refusal(GeoObjectStore* store, const BcdWork& wanted, const BcdWork& present) {
  GeoTransform xf;
  if (!store->listener || !first_length_transform(store, wanted, present, &xf)) return 0;
  return store->listener->refusal(xf);
}
