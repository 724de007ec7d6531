// The construction plan: which objects keep their place and which recipe
// computes each of the others, in dependency order. Objects are queued
// when a recipe exists for their constraint count; placing an object
// places its relations, which lowers the counts of their other ends; when
// the queue runs dry a held point is released. Recipes go to the front of
// the list, so the list runs from the last placed object to the first.
#include <new>
#include <vector>

#include "firmware/geometry/model/constructions/construction.h"
#include "firmware/geometry/model/constructions/construction_list.h"
#include "firmware/geometry/model/document/geo_object_store.h"
#include "firmware/geometry/model/document/geo_recompute.h"
#include "firmware/geometry/model/gob_list.h"
#include "firmware/geometry/model/objects/geo_class_tags.h"
#include "firmware/geometry/model/objects/relations/edge.h"

uint32_t (*geo_planner_selection_mode)() = nullptr;

namespace {
constexpr int32_t kCircleKind = 10;  // ce_type of circles and arcs

bool has(const gobject* o, uint16_t bit) { return o->flags0 & bit; }
bool held(const gobject* o) { return o->flags2 & gflag2::kHeld; }
bool pinned(const gobject* o) { return o->flags2 & gflag2::kPinned; }
void clear2(gobject* o, uint16_t bit) { o->flags2 = static_cast<uint16_t>(o->flags2 & ~bit); }

std::vector<gobject*> live(gob_list& list) {
  std::vector<gobject*> out;
  for (gobject* o = list.first(); o; o = list.next()) out.push_back(o);
  return out;
}

// The live relations attached to an object, in list order.
std::vector<gobject*> attached(const gobject* o) {
  std::vector<gobject*> out;
  if (!o->relations) return out;
  const CPListNode* node = o->relations->head();
  for (int32_t i = 0; node && i < o->relations->count; ++i, node = node->next) {
    gobject* r = *static_cast<gobject* const*>(node->element);
    if (r->state() != kGeoStateRemoved) out.push_back(r);
  }
  return out;
}

class Planner {
 public:
  Planner(GeoObjectStore* store, construction_list* recipes) : store_(store), recipes_(recipes) {}

  int32_t build() {
    gob_list& queue = store_->construction_queue;
    queue.clear();
    objects_ = live(store_->all_objects);
    for (gobject* o : objects_) o->count_constraints();
    for (gobject* o : objects_) {
      if (o->class_tag() != kGeoTagAnimation) continue;
      gobject* point = static_cast<edge*>(o)->first_end;
      if (point && held(point) && !pinned(point)) {
        point->constraint_count -= 2;
        clear2(point, gflag2::kHeld);
      }
    }
    for (gobject* o : objects_)
      if (!has(o, gflag0::kPlaced)) offer(o, true);
    // Each round places at least one object: the rounds are bounded.
    for (size_t round = 0; round <= objects_.size() + 1; ++round) {
      while (gobject* o = queue.first()) {
        queue.remove(o);
        place_with_recipe(o);
      }
      if (gobject* released = release()) {
        place_with_recipe(released);
        continue;
      }
      for (gobject* o : objects_) {
        if (has(o, gflag0::kPlaced) || has(o, gflag0::kQueued)) continue;
        construction* c = ask(o);
        if (c) enqueue(o, c);
        delete c;
      }
      if (!queue.first()) break;
    }
    queue.clear();
    for (gobject* o : objects_)
      if (!has(o, gflag0::kPlaced)) return 1;
    return 0;
  }

 private:
  // The object's construction now (null without one).
  static construction* ask(gobject* o) {
    construction* c = nullptr;
    if (!o->free_construction(&c, true)) return nullptr;
    return c;
  }

  void enqueue(gobject* o, const construction* c) {
    if (c && c->is_special())
      store_->construction_queue.prepend_object(o);
    else
      store_->construction_queue.insert_sorted(o);
    o->flags0 |= gflag0::kQueued;
  }

  // Queued when a recipe exists (and, strictly, when it can be solved or
  // the object is not defined yet).
  void offer(gobject* o, bool strict) {
    construction* c = ask(o);
    if (!c) return;
    c->attach_to_relation_end();
    if (!strict || !o->is_defined() || c->is_solvable()) enqueue(o, c);
    delete c;
  }

  void place_with_recipe(gobject* o) {
    if (construction* c = ask(o)) recipes_->prepend(c);
    place(o);
  }

  void place(gobject* o) {
    o->flags0 |= gflag0::kPlaced;
    if (o->is_relation()) {
      edge* r = static_cast<edge*>(o);
      for (gobject* end : {r->first_end, r->second_end}) {
        if (!end || has(end, gflag0::kPlaced)) continue;
        end->constraint_count -= r->weight();
        if (!has(end, gflag0::kQueued)) offer(end, true);
      }
    }
    for (gobject* r : attached(o))
      if (!has(r, gflag0::kPlaced)) place(r);
  }

  // Pass 1 and 3: a point selected in the tangency selection whose first
  // two relations lead to two objects that touch.
  static bool tangency_case(gobject* o) {
    const uint32_t mode = geo_planner_selection_mode ? geo_planner_selection_mode() : 0;
    if (o->class_tag() != kGeoTagPoint || !o->is_selected() || mode != 5) return false;
    const std::vector<gobject*> rs = attached(o);
    if (rs.size() < 2) return false;
    gobject* x = static_cast<edge*>(rs[0])->other_end(o);
    gobject* y = static_cast<edge*>(rs[1])->other_end(o);
    if (!x || !y) return false;
    for (gobject* t : attached(x)) {
      if (t->class_tag() != kGeoTagTangency) continue;
      if (static_cast<edge*>(t)->other_end(x) == y) return true;
    }
    return false;
  }

  bool try_release(gobject* o, bool strict) {
    o->constraint_count -= 2;
    clear2(o, gflag2::kHeld);
    construction* c = ask(o);
    bool ok = c != nullptr;
    if (c) {
      c->attach_to_relation_end();
      ok = !strict || !o->is_defined() || c->is_solvable();
      delete c;
    }
    if (!ok) {
      o->constraint_count += 2;
      o->flags2 |= gflag2::kHeld;
    }
    return ok;
  }

  gobject* release() {
    for (int32_t pass = 1; pass <= 4; ++pass) {
      const bool strict = pass <= 2;
      const bool special = pass == 1 || pass == 3;
      for (gobject* o : objects_) {
        if (has(o, gflag0::kPlaced) || !held(o) || pinned(o)) continue;
        const uint32_t limit = o->ce_type() == kCircleKind ? 6 : 5;
        if (static_cast<uint32_t>(o->constraint_count) >= limit) continue;
        if (special && !tangency_case(o)) continue;
        if (try_release(o, strict)) return o;
      }
    }
    return nullptr;
  }

  GeoObjectStore* store_;
  construction_list* recipes_;
  std::vector<gobject*> objects_;
};
}  // namespace

int32_t geo_doc_rebuild_constructions(GeoObjectStore* store) {
  construction_list* fresh = new (std::nothrow) construction_list;
  if (!fresh) {
    store->construction_error = 1;
    return 1;
  }
  if (Planner(store, fresh).build() == 0) {
    delete store->recipes;
    store->recipes = fresh;
    fresh->style_all();
    fresh->attach_all();
    store->construction_error = 0;
    return 0;
  }
  delete fresh;
  store->construction_error = 1;
  return 1;
}

void geo_doc_recompute(construction_list* recipes) {
  if (!recipes) return;
  for (construction* c = recipes->first(); c; c = recipes->next()) {
    if (c->inputs_defined()) {
      if (!c->result_holds()) c->compute();
    } else
      c->invalidate_result();
  }
}

int32_t geo_doc_update(GeoObjectStore* store) {
  if (store->changed) {
    geo_doc_mark_points(store);
    geo_doc_rebuild_constructions(store);
    store->changed = 0;
  }
  if (store->construction_error == 0) geo_doc_recompute(store->recipes);
  return store->construction_error;
}
