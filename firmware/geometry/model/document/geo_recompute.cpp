/*
 * Edits the object store's state between user actions and recomputation. A removal marks one
 * object, spreads the mark to a fixed point or through four passes, turns marked objects into
 * removed ones and, through finish_removal, renumbers congruence groups when needed and sets the
 * store's changed flag. That flag is what makes geo_doc_update rebuild the recipe list, so the
 * functions that alter held bits for a drag set it as well. Walks run over vectors copied from the
 * lists, and marks live in each object's flags0, so they must be cleared before a new object is
 * marked.
 */
#include "firmware/geometry/model/document/geo_recompute.h"

#include <vector>

#include "firmware/geometry/model/document/geo_object_store.h"
#include "firmware/geometry/model/document/geo_tangent_sides.h"
#include "firmware/geometry/model/gob_list.h"
#include "firmware/geometry/model/objects/geo_class_tags.h"
#include "firmware/geometry/model/objects/relations/congruence.h"

namespace {
// Both bits are cleared together, so no mark left by an earlier cascade can start or feed the next
// one.
constexpr uint16_t kMarks = gflag0::kMoveMark | gflag0::kInputMark;

// The live objects of a list, taken before a walk calls into them.
std::vector<gobject*> live(gob_list& list) {
  std::vector<gobject*> out;
  for (gobject* o = list.first(); o; o = list.next()) out.push_back(o);
  return out;
}

// Every object, removed ones included.
std::vector<gobject*> every(const gob_list& list) {
  // Walks the nodes directly instead of through first and next, and stops at whichever comes
  // first, the count or a null node.
  std::vector<gobject*> out;
  const CPListNode* node = list.head();
  for (int32_t i = 0; node && i < list.count; ++i, node = node->next)
    out.push_back(*static_cast<gobject* const*>(node->element));
  return out;
}

bool is_congruence(const gobject* o) {
  return o->class_tag() == kGeoTagCongruence3 || o->class_tag() == kGeoTagCongruence4;
}

int32_t marked_count(const std::vector<gobject*>& objects) {
  int32_t n = 0;
  for (gobject* o : objects) n += (o->flags0 & gflag0::kMoveMark) ? 1 : 0;
  return n;
}

void clear_marks(gob_list& list) {
  for (gobject* o : live(list)) o->flags0 = static_cast<uint16_t>(o->flags0 & ~kMarks);
}

// One snapshot serves all the passes. Repeating them lets a mark reach an object that stands in
// the list before the input it depends on.
void mark_from_inputs_passes(gob_list& list, int32_t passes) {
  const std::vector<gobject*> objects = live(list);
  for (int32_t i = 0; i < passes; ++i)
    for (gobject* o : objects) o->mark_from_inputs();
}

// Renumbering comes while the removed congruences are still in the list, as their marks are what
// it looks for; the changed flag then makes the next geo_doc_update build a new plan.
void finish_removal(GeoObjectStore* store) {
  geo_doc_renumber_congruence_if_marked(store);
  store->changed = 1;
}
}  // namespace

// ---- removal -------------------------------------------------------------------------------

void geo_doc_spread_removal(GeoObjectStore* store) {
  gob_list& all = store->all_objects;
  // Each cycle takes its own snapshot, because mark_removed at the end of the previous one has
  // changed which objects are live.
  for (int32_t cycle = 0; cycle < 3; ++cycle) {
    const std::vector<gobject*> objects = live(all);
    int32_t count = marked_count(objects);
    // The count only grows and is bounded by the list: the passes end.
    for (int32_t pass = 0;; ++pass) {
      for (gobject* o : objects) o->mark_from_inputs();
      for (gobject* o : objects) o->mark_inputs();
      const int32_t now = marked_count(objects);
      const bool changed = now != count;
      count = now;
      // The first pass never ends the loop, so at least two run. With one object marked at the
      // start and counts of 3 and 3 after the passes, pass 0 sees 1 become 3 and pass 1 sees no
      // change and stops.
      if (pass >= 1 && !changed) break;
    }
    for (gobject* o : objects) o->unmark_inputs();
    all.mark_removed();
  }
  finish_removal(store);
}

// A null object marks nothing, yet the cascade still runs and the store is still flagged as
// changed.
void geo_doc_mark_related(GeoObjectStore* store, gobject* object) {
  clear_marks(store->all_objects);
  if (object) object->flags0 |= gflag0::kMoveMark;
  geo_doc_spread_removal(store);
}

void geo_doc_remove_object(GeoObjectStore* store, gobject* object) {
  geo_doc_mark_related(store, object);
  // Purging must follow the cascade, which still reads removed objects to decide on renumbering.
  // Both lists are purged so that neither keeps an entry for a removed object; only the first
  // purge is given the name registry.
  store->all_objects.purge_removed(store->name_registry);
  store->display_list.purge_removed(nullptr);
}

void geo_doc_spread_removal_simple(GeoObjectStore* store) {
  mark_from_inputs_passes(store->all_objects, 4);
  store->all_objects.mark_removed();
  finish_removal(store);
}

void geo_doc_remove_object_simple(GeoObjectStore* store, gobject* object) {
  clear_marks(store->all_objects);
  if (object) object->flags0 |= gflag0::kMoveMark;
  geo_doc_spread_removal_simple(store);
  store->all_objects.purge_removed(store->name_registry);
  store->display_list.purge_removed(nullptr);
}

// ---- congruence groups ----------------------------------------------------------------------

namespace {
void set_group(gobject* segment, int32_t n) {
  if (segment) segment->set_congruence_group(n);
}
int32_t group(const gobject* segment) { return segment ? segment->congruence_group() : 0; }

// Every live segment 0, then the k-th live congruence numbers its two k.
void first_numbering(GeoObjectStore* store) {
  const std::vector<gobject*> objects = live(store->all_objects);
  for (gobject* o : objects) o->set_congruence_group(0);
  int32_t k = 0;
  for (gobject* o : objects) {
    if (!is_congruence(o)) continue;
    ++k;
    const gcongruence* c = static_cast<const gcongruence*>(o);
    set_group(c->first_segment, k);
    set_group(c->second_segment, k);
  }
}
}  // namespace

void geo_doc_number_congruence(GeoObjectStore* store) { first_numbering(store); }

// Relies on the numbers left by geo_doc_number_congruence. From AB 1, CD 2, EF 2, the congruence
// AB-CD lowers CD to 1, then CD-EF lowers EF to 1; a further pass finds equal ends everywhere and
// stops. A congruence with a missing end is skipped, as it links nothing.
void geo_doc_merge_congruence(GeoObjectStore* store) {
  const std::vector<gobject*> objects = live(store->all_objects);
  // Each change lowers a number: the passes end.
  for (bool changed = true; changed;) {
    changed = false;
    for (gobject* o : objects) {
      if (!is_congruence(o)) continue;
      const gcongruence* c = static_cast<const gcongruence*>(o);
      const int32_t g1 = group(c->first_segment), g2 = group(c->second_segment);
      if (g1 == g2 || !c->first_segment || !c->second_segment) continue;
      const int32_t low = g1 < g2 ? g1 : g2;
      set_group(c->first_segment, low);
      set_group(c->second_segment, low);
      changed = true;
    }
  }
}

void geo_doc_compact_congruence(GeoObjectStore* store) {
  const std::vector<gobject*> objects = live(store->all_objects);
  const int32_t n = geo_doc_max_congruence(store);
  if (n <= 0) return;
  // Indexed by old group number, with entry 0 unused. It first flags the numbers in use, then
  // holds their replacements: groups 1, 3 and 4 give flags 1, 0, 1, 1, and the running sum turns
  // these into 1, 0, 2, 3, so old 3 becomes 2 and old 4 becomes 3.
  std::vector<int32_t> position(static_cast<size_t>(n) + 1, 0);
  for (gobject* o : objects)
    if (o->congruence_group() > 0) position[static_cast<size_t>(o->congruence_group())] = 1;
  int32_t sum = 0;
  for (int32_t i = 1; i <= n; ++i)
    if (position[static_cast<size_t>(i)]) position[static_cast<size_t>(i)] = ++sum;
  for (gobject* o : objects)
    if (o->congruence_group() > 0) o->set_congruence_group(position[static_cast<size_t>(o->congruence_group())]);
}

void geo_doc_renumber_congruence(GeoObjectStore* store) {
  geo_doc_number_congruence(store);
  geo_doc_merge_congruence(store);
  geo_doc_compact_congruence(store);
}

void geo_doc_renumber_congruence_if_marked(GeoObjectStore* store) {
  // Uses every rather than live, because the cascade has already turned the marked congruences
  // into removed ones by the time this runs. One hit is enough, since renumbering covers the whole
  // store.
  for (gobject* o : every(store->all_objects)) {
    if (is_congruence(o) && (o->flags0 & gflag0::kMoveMark)) {
      geo_doc_renumber_congruence(store);
      return;
    }
  }
}

int32_t geo_doc_max_congruence(GeoObjectStore* store) {
  int32_t n = 0;
  for (gobject* o : live(store->all_objects))
    if (o->congruence_group() > n) n = o->congruence_group();
  return n;
}

// ---- clearing, holding, dragging ----------------------------------------------------------------

void geo_doc_clear_constraints(GeoObjectStore* store) {
  gob_list& all = store->all_objects;
  clear_marks(all);
  for (gobject* o : live(all)) o->mark_self_input();
  // Must follow the marking loop, as it takes marks back from the implied relations before the
  // passes spread what remains.
  for (gobject* o : live(all)) o->unmark_implied_relations();
  mark_from_inputs_passes(all, 4);
  all.mark_removed();
  // The list is read again after mark_removed, so only the survivors lose their fixed size and
  // pinned bits.
  for (gobject* o : live(all)) {
    o->flags1 = static_cast<uint16_t>(o->flags1 & ~gflag1::kFixedSize);
    o->flags2 = static_cast<uint16_t>(o->flags2 & ~gflag2::kPinned);
  }
  first_numbering(store);
}

// geo_doc_update calls this before each rebuild, because the planner clears the held bit of points
// it releases and would otherwise start from the previous plan's choices.
void geo_doc_mark_points(GeoObjectStore* store) {
  for (gobject* o : live(store->all_objects))
    if (o->class_tag() == kGeoTagPoint && (o->flags2 & gflag2::kMayBeHeld) && !(o->flags2 & gflag2::kPinned))
      o->flags2 |= gflag2::kHeld;
}

void geo_doc_unhold_non_points(GeoObjectStore* store) {
  for (gobject* o : live(store->all_objects)) {
    if (o->class_tag() == kGeoTagPoint) continue;
    o->flags2 = static_cast<uint16_t>(o->flags2 & ~gflag2::kHeld);
    store->changed = 1;
  }
}

void geo_doc_prepare_drag(GeoObjectStore* store, gobject* object) {
  geo_doc_record_tangent_sides(store);
  // Runs before the dragged object is held; in the other order a dragged object that is not a
  // point would lose its hold at once.
  geo_doc_unhold_non_points(store);
  if (object && store->all_objects.contains(object)) {
    // Moving the object to the end makes the planner try it last within each release pass, so
    // other held objects give way first. An object outside the list is neither moved nor held.
    store->all_objects.remove(object);
    store->all_objects.append(object);
    if (!(object->flags2 & gflag2::kPinned)) object->flags2 |= gflag2::kHeld;
  }
  store->changed = 1;
}
