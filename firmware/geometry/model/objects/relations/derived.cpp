/*
 * Ties three object slots together as a midpoint, a perpendicular bisector, an angle bisector or a
 * curve tangent. The base class does the saving, copying, marking and the three dependency
 * relations, and leaves to each class its own copy and its own recipe. The two bisectors create a
 * missing line first and only then let the base class make the relations. When a recipe is wanted,
 * the placed flags on the relations choose the order in which the objects are handed to the maker,
 * except for the tangent, which has a single form.
 */
#include "firmware/geometry/model/objects/relations/derived.h"

#include <new>

#include "firmware/geometry/model/archive/cp_file.h"
#include "firmware/geometry/model/constructions/recipe_makers.h"
#include "firmware/geometry/model/document/geometry_document.h"
#include "firmware/geometry/model/gob_list.h"
#include "firmware/geometry/model/objects/gobject_factory.h"
#include "firmware/geometry/model/objects/lines/gline.h"
#include "firmware/geometry/model/objects/relations/plain_relations.h"
#include "firmware/geometry/model/objects/relations/relation_records.h"
#include "firmware/geometry/numerics/kernel/geo_constructions.h"
#include "firmware/geometry/numerics/kernel/geo_distances.h"
#include "firmware/geometry/numerics/kernel/geo_point_ops.h"
#include "firmware/geometry/numerics/number/geo_constants.h"
#include "firmware/geometry/numerics/number/geo_number.h"

namespace {
constexpr int32_t kTagDependency = 46;

bool marked(const gobject* o) { return o && (o->flags0 & gflag0::kMoveMark); }
bool selected_or_through(const gobject* o) {
  return o && (o->is_selected() || (o->flags1 & gflag1::kSelectedThroughParts));
}
// A maker in this table may be null, so callers test it before use and return no recipe without
// it.
const GeoRecipeMakers& makers() { return geo_recipe_makers(); }

// The two points whose middle is the object's base point: a segment's,
// ray's or vector's ends, else the base point twice.
void base_pair(const gobject* o, GeoPoint* p, GeoPoint* q) {
  const gobject* start = o->segment_start();
  const gobject* end = o->segment_end();
  if (start && end) {
    *p = start->point();
    *q = end->point();
  } else {
    *p = *q = o->base_point();
  }
}

// Twice the step from the first's base point to the second's, as the sum
// of the differences of their points.
GeoPoint base_points_step(const gobject* first, const gobject* second) {
  GeoPoint p1, q1, p2, q2;
  base_pair(first, &p1, &q1);
  base_pair(second, &p2, &q2);
  // For segments (0,0)-(2,0) and (4,2)-(6,2) the differences are (4,2) and (4,2), which add to
  // (8,4), twice the step between the middles (1,0) and (5,2). The factor two does not matter,
  // since the caller uses only signs.
  return geo_pt_add(geo_pt_sub(p2, p1), geo_pt_sub(q2, q1));
}

// A new line object on l, added to the document and shown; null when
// memory runs out.
gobject* add_line(GeometryDocument* doc, const GeoLine& l) {
  gobject* line = new (std::nothrow) gline(l);
  if (!line) return nullptr;
  geo_doc_add_object(doc, line);
  doc->store.display_list.append(line);
  return line;
}
}  // namespace

// ---- gderived ------------------------------------------------------------------------------

void gderived::write(CPWriteFile& file) {
  gobject::write(file);
  // Objects first, then relations, with empty slots written too; read depends on this order and on
  // the fixed count of three each.
  for (gobject* o : object) file.write_object(o);
  for (edge* r : relation) file.write_object(r);
}

void gderived::read(CPReadFile& file) {
  gobject::read(file);
  for (gobject*& o : object) o = static_cast<gobject*>(file.read_object(geo_accepts_object));
  for (edge*& r : relation) {
    gobject* o = static_cast<gobject*>(file.read_object(geo_accepts_object));
    // The class is checked before the cast. A wrong one sets the file's error and leaves the slot
    // null, so no other object is used as an edge; the loop still goes on to the remaining slots.
    if (o && o->class_tag() != kTagDependency) {
      file.set_error(kCPErrorReadPastEnd);
      o = nullptr;
    }
    r = static_cast<edge*>(o);
  }
}

void gderived::mark_from_inputs() {
  // One marked object out of the three is enough, and empty slots are ignored.
  for (gobject* o : object)
    if (marked(o)) flags0 |= gflag0::kMoveMark;
}

void gderived::select_from_ends() {
  // All three must be selected; an empty slot counts as not selected and stops the test.
  for (gobject* o : object)
    if (!selected_or_through(o)) return;
  flags1 |= gflag1::kSelectedThroughParts;
}

void gderived::detach() {
  // Forgets the relations without deleting them; the three objects stay.
  for (edge*& r : relation) r = nullptr;
}

void gderived::mark_self_input() { flags0 |= gflag0::kMoveMark; }

gobject* gderived::duplicate(gob_list* list) {
  // An object reached twice in one copying pass hands back its first copy.
  if (link) return link;
  gobject* copies[3] = {};
  for (int32_t i = 0; i < 3; ++i) {
    copies[i] = object[i] ? object[i]->duplicate(list) : nullptr;
    // An empty slot may stay empty in the copy, but a failed copy of an object gives up the whole
    // duplicate.
    if (object[i] && !copies[i]) return nullptr;
  }
  gderived* copy = derived_clone(copies[0], copies[1], copies[2]);
  return adopt_duplicate(copy, list);
}

void gderived::add_implied_relations(GeometryDocument* doc) {
  for (int32_t i = 0; i < 3; ++i) {
    // Without a first end the slot stays null, and free_construction then returns false.
    gobject* first = relation_first(i);
    relation[i] = first ? new (std::nothrow) gdependency(first, relation_second(i)) : nullptr;
    geo_doc_add_object(doc, relation[i]);
  }
}

bool gderived::placed(int32_t i) const { return relation[i] && (relation[i]->flags0 & gflag0::kPlaced); }

bool gderived::free_construction(construction** out, bool create) {
  // Cleared before the tests, so a refusal does not leave an old pointer with the caller.
  if (out) *out = nullptr;
  // A relation missing from a damaged record is not read: no recipe.
  if (constraint_count != 4 || !relation[0] || !relation[1] || !relation[2]) return false;
  // The result says that a recipe applies, not that one was made: with a missing maker it is still
  // true and *out is null.
  if (create && out) *out = derived_make_construction();
  return true;
}

// ---- the four classes ------------------------------------------------------------------------

gderived* gmidpoint::derived_clone(gobject* a, gobject* b, gobject* c) const {
  return new (std::nothrow) gmidpoint(a, b, c);
}

construction* gmidpoint::derived_make_construction() const {
  auto make = makers().mid_point;
  if (!make) return nullptr;
  gobject *a = object[0], *b = object[1], *m = object[2];
  // The object chosen to move goes third, after the other two. m is looked at first, then b, and a
  // is taken when neither is placed. The last argument is 1 only in m's case.
  if (placed(2)) return make(a, b, m, 1);
  if (!placed(1)) return make(m, b, a, 0);
  return make(m, a, b, 0);
}

void gperpendicular_bisector::add_implied_relations(GeometryDocument* doc) {
  // A line already in the slot is kept. A new one goes in before the base class builds the
  // relations, so that it is there for them.
  if (!object[2] && object[0] && object[1])
    object[2] =
        add_line(doc, geo_perpendicular_bisector(object[0]->point(), object[1]->point(), {kGeoOne, geo_num_zero()}));
  gderived::add_implied_relations(doc);
}

gderived* gperpendicular_bisector::derived_clone(gobject* a, gobject* b, gobject* c) const {
  return new (std::nothrow) gperpendicular_bisector(a, b, c);
}

construction* gperpendicular_bisector::derived_make_construction() const {
  if (placed(2))
    return makers().perpendicular_bisector ? makers().perpendicular_bisector(object[0], object[1], object[2]) : nullptr;
  // Mirroring in the perpendicular bisector exchanges the two points, so either can be found from
  // the other and the line. The first point is chosen unless relation 1 is placed.
  if (!makers().reflection) return nullptr;
  if (!placed(1)) return makers().reflection(object[2], object[1], object[0]);
  return makers().reflection(object[2], object[0], object[1]);
}

// A turn of -1 flips the second side and so selects the other of the two bisectors. It should be 1
// or -1, because saving keeps only the signs of the sides.
gangle_bisector::gangle_bisector(gobject* first, gobject* second, int32_t turn) : gderived(first, second, nullptr) {
  if (first && second) gangle_bisector_sides(first, second, &side1, &side2);
  side2 *= turn;
}

void gangle_bisector::write(CPWriteFile& file) {
  gderived::write(file);
  geo_two_flags_write(file, side1 > 0, side2 > 0);
}

void gangle_bisector::read(CPReadFile& file) {
  gderived::read(file);
  bool first = false, second = false;
  geo_two_flags_read(file, &first, &second);
  side1 = first ? 1 : -1;
  side2 = second ? 1 : -1;
}

void gangle_bisector::add_implied_relations(GeometryDocument* doc) {
  if (!object[2] && object[0] && object[1]) {
    uint8_t parallel = 0;
    const GeoLine l = geo_angle_bisector(object[0]->params(), side1, object[1]->params(), side2, &parallel);
    object[2] = add_line(doc, l);
    // For parallel lines the new line stays in its slot but loses its defined flag, so the
    // relations are still made.
    if (object[2] && parallel) object[2]->flags1 = static_cast<uint16_t>(object[2]->flags1 & ~gflag1::kDefined);
  }
  gderived::add_implied_relations(doc);
}

gderived* gangle_bisector::derived_clone(gobject* a, gobject* b, gobject* c) const {
  // Built empty and filled by hand: the constructor that takes two lines would work out the sides
  // afresh and lose the turn.
  gangle_bisector* copy = new (std::nothrow) gangle_bisector;
  if (!copy) return nullptr;
  copy->object[0] = a;
  copy->object[1] = b;
  copy->object[2] = c;
  copy->side1 = side1;
  copy->side2 = side2;
  return copy;
}

construction* gangle_bisector::derived_make_construction() const {
  if (placed(2))
    return makers().angle_bisector_mid_line
               ? makers().angle_bisector_mid_line(object[0], object[1], object[2], side1, side2)
               : nullptr;
  // The bisector mirrors one line onto the other, so the reflection recipe that serves two points
  // above serves two lines here.
  if (!makers().reflection) return nullptr;
  if (!placed(1)) return makers().reflection(object[2], object[1], object[0]);
  return makers().reflection(object[2], object[0], object[1]);
}

void gcurve_tangent::mark_from_inputs() {
  gderived::mark_from_inputs();
  // Goes further than the base class: once the object is marked, its relations and its third
  // object are marked with it.
  if (!(flags0 & gflag0::kMoveMark)) return;
  for (edge* r : relation)
    if (r) r->flags0 |= gflag0::kMoveMark;
  if (object[2]) object[2]->flags0 |= gflag0::kMoveMark;
}

void gcurve_tangent::select_from_ends() {
  // Slot 1 is not asked about, unlike in the base class; once 0 and 2 are selected, it gets the
  // flag together with this object.
  if (!selected_or_through(object[0]) || !selected_or_through(object[2])) return;
  flags1 |= gflag1::kSelectedThroughParts;
  if (object[1]) object[1]->flags1 |= gflag1::kSelectedThroughParts;
}

gderived* gcurve_tangent::derived_clone(gobject* a, gobject* b, gobject* c) const {
  return new (std::nothrow) gcurve_tangent(a, b, c);
}

construction* gcurve_tangent::derived_make_construction() const {
  // The placed flags are not consulted: the three slots are passed in the same order in each case.
  return makers().curve_tangent ? makers().curve_tangent(object[0], object[1], object[2]) : nullptr;
}

// Both objects must be non-null, as their equations are read. For a step of (8,4), a first normal
// (0,1) and a second (1,0), the products are 4 and 8, so both sides become -1. A product of zero
// gives 1 for side1 and -1 for side2.
void gangle_bisector_sides(const gobject* first, const gobject* second, int32_t* side1, int32_t* side2) {
  // The lines' values at M, the middle of their base points, are the
  // normals along the step from one base point to M, taken from the exact
  // differences of the points: near 1E6 a figure of 1E-7 lies within the
  // rounding of the lines' stored equations.
  const GeoPoint step = base_points_step(first, second);
  *side1 = geo_num_less(geo_num_zero(), geo_pt_dot(step, {first->params().a, first->params().b})) ? -1 : 1;
  *side2 = geo_num_less(geo_pt_dot(step, {second->params().a, second->params().b}), geo_num_zero()) ? 1 : -1;
}
