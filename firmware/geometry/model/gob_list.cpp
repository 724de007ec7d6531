/*
 * Keeps ordered collections of object pointers in a circular linked list reached through its tail,
 * and runs whole-list operations as walks over it. Walks with begin, first and next share the
 * list's single iteration record: starting one frees the record of the one before, so a loop body
 * must not walk the same list unless the loop goes over members(). Purging, committing and undo
 * start from begin because they must also see removed objects. Insertion goes through one boxing
 * helper, and a sorted list differs only in where it links the new box.
 */
#include "firmware/geometry/model/gob_list.h"

#include "firmware/geometry/model/archive/cp_file.h"
#include "firmware/geometry/model/name_generators.h"
#include "firmware/geometry/model/objects/gobject.h"
#include "firmware/geometry/model/objects/gobject_factory.h"
#include "firmware/geometry/numerics/draw/geo_draw_context.h"
#include "firmware/geometry/numerics/kernel/geo_rect.h"
#include "firmware/geometry/ui/annotations/gmeasurement.h"

gob_list::~gob_list() {
  geo_heap_free(iteration);
  iteration = nullptr;
  clear();
}

gobject** gob_list::box(gobject* object) {
  if (!object) return nullptr;  // a list never holds a null object
  gobject** cell = static_cast<gobject**>(geo_heap_alloc(sizeof(gobject*)));
  if (cell) *cell = object;
  return cell;
}

gobject* gob_list::unbox(const CPListNode* node) { return *static_cast<gobject**>(node->element); }

namespace {
bool boxes(const CPListNode* node, const void* object) { return *static_cast<gobject**>(node->element) == object; }
}  // namespace

template <class Insert>
void gob_list::insert_boxed(gobject* object, Insert insert) {
  gobject** cell = box(object);
  if (!cell) return;
  // The insert callbacks report nothing, so an unchanged count is the sign that no node was made
  // for the box.
  const int32_t before = count;
  insert(cell);
  if (count == before) geo_heap_free(cell);  // no node: the box goes too
}

void gob_list::append(gobject* object) {
  insert_boxed(object, [this](void* cell) { CPList::append(cell); });
}

void gob_list::prepend_object(gobject* object) {
  insert_boxed(object, [this](void* cell) { CPList::prepend(cell); });
}

void gob_list::insert_at_iterator(gobject* object) {
  if (!iteration) return;
  // A finished iteration has no current node. append is virtual, so a sorted list still puts the
  // object in its ordered place.
  if (!iteration->current) {
    append(object);
    return;
  }
  // The place is given by the box address, which differs from node to node even when the same
  // object stands in the list twice.
  insert_boxed(object, [this](void* cell) { CPList::insert_before(iteration->current->element, cell); });
}

gobject* gob_list::advance() {
  if (!iteration || !iteration->current) return nullptr;
  CPListNode* node = iteration->current->next;
  // The tail's next is the first node. With nodes A, B, C a new iteration has current at C and
  // gives A, then B, then C; as C is the tail, current becomes null and the following call returns
  // null.
  iteration->current = node == tail ? nullptr : node;
  return unbox(node);
}

gobject* gob_list::begin() {
  geo_heap_free(iteration);
  iteration = static_cast<GobIteration*>(geo_heap_alloc(sizeof(GobIteration)));
  if (!iteration) return nullptr;
  // In an empty list tail is null, so advance returns null at once.
  iteration->current = tail;
  iteration->owner = this;
  return advance();
}

gobject* gob_list::first() {
  gobject* o = begin();
  while (o && o->state() == kGeoStateRemoved) o = advance();
  return o;
}

gobject* gob_list::next() {
  gobject* o = advance();
  while (o && o->state() == kGeoStateRemoved) o = advance();
  return o;
}

gobject* gob_list::next_unplaced() {
  gobject* o = next();
  while (o && (o->flags0 & gflag0::kPlaced)) o = next();
  return o;
}

void gob_list::remove(gobject* object, bool keep_box) {
  CPListNode* before = nullptr;
  CPListNode* node = find_node(boxes, object, &before);
  if (!node) return;
  void* cell = node->element;
  // Ended before the node goes, or current could be left pointing at an unlinked node. A loop that
  // removes objects has to start again with begin.
  end_iteration();
  unlink(before, node);
  if (!keep_box) geo_heap_free(cell);
}

bool gob_list::contains(gobject* object) const {
  CPListNode* before = nullptr;
  return find_node(boxes, object, &before) != nullptr;
}

std::vector<gobject*> gob_list::members() {
  std::vector<gobject*> out;
  for (gobject* o = first(); o; o = next()) out.push_back(o);
  return out;
}

void gob_list::clear() {
  end_iteration();
  if (tail) {
    CPListNode* node = tail;
    do {
      node = node->next;
      // Only the box is freed here. The nodes stay until free_nodes, so next can still be followed
      // round to the tail.
      geo_heap_free(node->element);
    } while (node != tail);
  }
  free_nodes();
}

void gob_list::copy_from(gob_list& source) {
  // The source must be a different list, as this one is emptied before the walk begins.
  clear();
  for (gobject* o = source.begin(); o; o = source.advance()) append(o);
}

void gob_list::set_selected_all(bool on) {
  for (gobject* o = first(); o; o = next()) {
    if (!on)
      o->flags1 = static_cast<uint16_t>(o->flags1 & ~gflag1::kSelected);
    else if (o->class_tag() != 8)
      o->flags1 |= gflag1::kSelected;
  }
}

void gob_list::mark_removed() {
  for (gobject* o = first(); o; o = next()) {
    // The two tests follow each other on the same object, so an input mark alone is enough to have
    // it removed in this pass.
    if (o->flags0 & gflag0::kInputMark) o->flags0 |= gflag0::kMoveMark;
    if (o->flags0 & gflag0::kMoveMark) o->set_state(kGeoStateRemoved);
  }
}

bool gob_list::purge_removed(NameGenerator* names) {
  // Names and ties of every removed object are dealt with while all of them are still in the list;
  // unlinking is a second phase.
  for (gobject* o = begin(); o; o = advance()) {
    if (o->state() != kGeoStateRemoved) continue;
    if (names && o->name[0]) names->release_name(o->name);
    o->detach();
    o->change |= gchange::kPurged;
  }
  bool any = false;
  // remove ends the iteration, so the search starts again from the front after each object, until
  // a full walk finds none.
  for (;;) {
    gobject* removed = nullptr;
    for (gobject* o = begin(); o; o = advance()) {
      if (o->state() == kGeoStateRemoved) {
        removed = o;
        break;
      }
    }
    if (!removed) break;
    remove(removed);
    any = true;
  }
  return any;
}

void gob_list::commit() {
  // The walk includes removed objects, which become ordinary again here; purge_removed has to run
  // first if they are to go.
  for (gobject* o = begin(); o; o = advance()) {
    o->save_for_undo();
    o->set_state(kGeoStateOrdinary);
  }
}

bool gob_list::undo_swap() {
  bool swapped = false;
  for (gobject* o = begin(); o; o = advance()) {
    // Running this twice brings an added or removed object back to its state: removed becomes
    // added, then removed again.
    if (o->state() == kGeoStateRemoved) {
      o->set_state(kGeoStateAdded);
      swapped = true;
    } else if (o->state() == kGeoStateAdded) {
      o->set_state(kGeoStateRemoved);
      swapped = true;
    } else {
      o->swap_saved_state();
      o->set_state(kGeoStateOrdinary);
    }
  }
  return swapped;
}

void gob_list::transform_params_all(const GeoTransform& xf) {
  for (gobject* o = first(); o; o = next()) o->transform_params(xf);
}

bool gob_list::bounding_rect(NumRect* out, const GeoDrawContext& view) {
  bool any = false;
  for (gobject* o = first(); o; o = next()) {
    NumRect r;
    geo_rect_clear(&r);
    if (!o->bounding_rect(&r, view)) continue;
    // The first extent is copied rather than joined, because out may hold anything on entry.
    if (!any)
      *out = r;
    else
      geo_rect_union(out, r);
    any = true;
  }
  return any;
}

namespace {
// Selected objects are left out while the view's mode word is 16.
bool skipped_as_selected(const gobject* o, const GeoDrawContext& view) { return view.mode == 16 && o->is_selected(); }
}  // namespace

void gob_list::draw_all(GeoDrawContext& view) {
  for (gobject* o = first(); o; o = next()) {
    if (o->class_tag() == 7 || skipped_as_selected(o, view)) continue;
    o->draw_marks(view);
    o->draw(view, 0);
  }
}

void gob_list::draw_points(GeoDrawContext& view) {
  for (gobject* o = first(); o; o = next())
    if (o->class_tag() == 7) o->draw(view, 0);
}

void gob_list::draw_highlights(GeoDrawContext& view) {
  for (gobject* o = first(); o; o = next())
    if (!skipped_as_selected(o, view)) o->draw_highlight_if_selected(view);
}

void gob_list::draw_extras(GeoDrawContext& view) {
  for (gobject* o = first(); o; o = next())
    if (!skipped_as_selected(o, view)) o->draw_extras(view);
}

int32_t gob_list::count_visible_polygons() {
  int32_t n = 0;
  for (gobject* o = first(); o; o = next())
    if (o->class_tag() == 8 && o->is_defined() && o->visible()) ++n;
  return n;
}

void gob_list::write(CPWriteFile& file) {
  file.write_byte(3);
  for (gobject* o = first(); o; o = next()) file.write_object(o);
  file.write_u16(0);
}

void gob_list::read(CPReadFile& file, bool attach, bool (*accept)(int32_t tag)) {
  // The version belongs to one list record. It is put back at the end so that reading this list
  // does not change the version an enclosing reader works with.
  const int32_t saved = file.list_version;
  file.list_version = static_cast<int8_t>(file.read_byte());
  for (;;) {
    CPSequenceableObject* o = file.read_object(accept ? accept : geo_accepts_object);
    if (!o || file.error()) break;
    gobject* g = static_cast<gobject*>(o);
    append(g);
    if (attach) g->attach_to_ends();
    geo_measurement_take_list(g, this);
  }
  file.list_version = saved;
}

void sorted_gob_list::insert_sorted(gobject* object) {
  if (!object) return;
  if (!tail) {
    // The call is qualified because append is overridden to come back to insert_sorted, which
    // would recurse without end on an empty list.
    gob_list::append(object);
    return;
  }
  CPListNode* previous = nullptr;
  for (gobject* b = begin(); b; b = advance()) {
    // With ce_type order, inserting 5 into 2, 5, 7: 5 <= 2 fails and the node of 2 becomes
    // previous; 5 <= 5 holds, so the new box is linked after 2 and stands before the older 5.
    if (in_order(object, b)) {
      if (!previous) {
        prepend_object(object);
      } else {
        insert_boxed(object, [this, previous](void* cell) { link_after(previous, cell); });
      }
      return;
    }
    // After advance, current is the node of b, except when b was the last one: current is then
    // null and the node is the tail.
    previous = iteration->current ? iteration->current : tail;
  }
  gob_list::append(object);
}

bool sorted_by_ce_type_gob_list::in_order(gobject* a, gobject* b) { return a->ce_type() <= b->ce_type(); }
