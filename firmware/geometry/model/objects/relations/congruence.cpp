/*
 * Keeps two segments equal in length through relations between their end points and a helper
 * object. Creating the relations fixes which slot belongs to which point; later the placed flags
 * on those slots decide which point moves, and the matching recipe maker is called. For a given
 * relation, adjust_to_input sets the helper to the point or line that suits it. Saving writes the
 * segments and then the relations, and reading takes them back in that order. For segments that
 * share an end, the shared point and the two others are worked out from the segments.
 */
#include "firmware/geometry/model/objects/relations/congruence.h"

#include <initializer_list>
#include <new>

#include "firmware/geometry/model/archive/cp_file.h"
#include "firmware/geometry/model/constructions/recipe_makers.h"
#include "firmware/geometry/model/document/geometry_document.h"
#include "firmware/geometry/model/gob_list.h"
#include "firmware/geometry/model/objects/gobject_factory.h"
#include "firmware/geometry/model/objects/relations/measured_relations.h"
#include "firmware/geometry/numerics/kernel/geo_constructions.h"
#include "firmware/geometry/numerics/number/geo_number.h"

namespace {
constexpr int32_t kTagIncidence = 27;
constexpr int32_t kTagDistance = 29;

bool placed(const gobject* r) { return r && (r->flags0 & gflag0::kPlaced); }
bool marked(const gobject* o) { return o && (o->flags0 & gflag0::kMoveMark); }
bool selected_or_through(const gobject* o) {
  return o && (o->is_selected() || (o->flags1 & gflag1::kSelectedThroughParts));
}
bool defined(const gobject* o) { return o && o->is_defined(); }
GeoPoint at(const gobject* o) { return o ? o->point() : GeoPoint{geo_num_zero(), geo_num_zero()}; }

// A relation from a point to the congruence object; none without the point.
template <class R, class... Args>
edge* add(GeometryDocument* doc, gobject* point, gobject* congruence, Args... args) {
  if (!point) return nullptr;
  edge* r = new (std::nothrow) R(point, congruence, args...);
  geo_doc_add_object(doc, r);
  return r;
}
}  // namespace

// ---- gcongruence -------------------------------------------------------------------------

int32_t gcongruence::is_defined() const {
  // The object's own flag can make it undefined even while both segments are defined.
  return defined(first_segment) && defined(second_segment) && (flags1 & gflag1::kDefined);
}

void gcongruence::mark_from_inputs() {
  // One moved segment is enough here, while the selection test below needs both.
  if (marked(first_segment) || marked(second_segment)) flags0 |= gflag0::kMoveMark;
}

void gcongruence::select_from_ends() {
  if (selected_or_through(first_segment) && selected_or_through(second_segment))
    flags1 |= gflag1::kSelectedThroughParts;
}

bool gcongruence::all_visible() const {
  return first_segment && second_segment && first_segment->visible() && second_segment->visible() && visible();
}

int32_t gcongruence::tick_count() const { return first_segment ? first_segment->congruence_group() : 0; }

edge* gcongruence::read_relation(CPReadFile& file, int32_t tag) {
  gobject* o = static_cast<gobject*>(file.read_object(geo_accepts_object));
  // The tag is checked before the cast, because the record could name an object of another class.
  // A stored null passes without an error.
  if (!o || o->class_tag() == tag) return static_cast<edge*>(o);
  file.set_error(kCPErrorReadPastEnd);
  return nullptr;
}

template <class Make>
gobject* gcongruence::duplicate_with(gob_list* list, Make made) {
  // An object can be reached more than once in a copying pass; handing back the linked copy keeps
  // it from being copied twice.
  if (link) return link;
  gobject* s = first_segment ? first_segment->duplicate(list) : nullptr;
  gobject* t = second_segment ? second_segment->duplicate(list) : nullptr;
  // A missing segment is treated like a failed copy, since a congruence needs both.
  if (!s || !t) return nullptr;
  gcongruence* copy = made(s, t);
  return adopt_duplicate(copy, list);
}

// ---- gcongruence4 ------------------------------------------------------------------------

gobject* gcongruence4::point(int32_t i) const {
  // Indices 0 and 1 fall in the first segment, 2 and 3 in the second; even is the start and odd
  // the end. So 3 gives the second segment's end.
  const gobject* s = i < 2 ? first_segment : second_segment;
  if (!s) return nullptr;
  return i % 2 == 0 ? s->segment_start() : s->segment_end();
}

void gcongruence4::write(CPWriteFile& file) {
  gbasic_geomobj::write(file);
  // read takes the fields in exactly this order, so the two must change together.
  file.write_object(first_segment);
  file.write_object(second_segment);
  for (edge* r : relation) file.write_object(r);
}

void gcongruence4::read(CPReadFile& file) {
  gbasic_geomobj::read(file);
  first_segment = static_cast<gobject*>(file.read_object(geo_accepts_object));
  second_segment = static_cast<gobject*>(file.read_object(geo_accepts_object));
  for (edge*& r : relation) r = read_relation(file, kTagDistance);
}

void gcongruence4::detach() {
  // Only the pointers are dropped: the relations are not deleted here and the segments stay.
  for (edge*& r : relation) r = nullptr;
}

void gcongruence4::mark_self_input() {
  flags0 |= gflag0::kMoveMark;
  for (edge* r : relation)
    if (r) r->flags0 |= gflag0::kMoveMark;
}

void gcongruence4::adjust_to_input(gobject* r) {
  // The other end of the moving point's own segment: B for A, A for B, D
  // for C, C for D.
  for (int32_t i = 0; i < 4; ++i) {
    // A null r is turned away first, or it would match an empty slot. Below, i ^ 1 flips the
    // lowest bit, which swaps 0 with 1 and 2 with 3.
    if (!r || relation[i] != r) continue;
    init_point(at(point(i ^ 1)));
    return;
  }
}

gobject* gcongruence4::duplicate(gob_list* list) {
  return duplicate_with(list, [](gobject* s, gobject* t) { return new (std::nothrow) gcongruence4(s, t); });
}

void gcongruence4::add_implied_relations(GeometryDocument* doc) {
  // Slot i belongs to point i; adjust_to_input and free_construction rely on that match.
  for (int32_t i = 0; i < 4; ++i) relation[i] = add<gdistance>(doc, point(i), this, geo_num_zero());
}

bool gcongruence4::free_construction(construction** out, bool create) {
  if (out) *out = nullptr;
  // A relation missing from a damaged record is not read: no recipe.
  if (constraint_count != 3 || !relation[0] || !relation[1] || !relation[2] || !relation[3]) return false;
  // D is the default, so slot 3 is not tested: it is chosen when none of the first three is
  // placed.
  int32_t moving = 3;
  for (int32_t i = 0; i < 3; ++i) {
    if (placed(relation[i])) {
      moving = i;
      break;
    }
  }
  // Without create, or without a place to put it, the answer is just that a recipe applies.
  if (!create || !out) return true;
  // The other segment's points, then the fixed point of the moving one's.
  const int32_t other = moving < 2 ? 2 : 0;
  // If B moves (1), other is 2 and the call gets C, D, the fixed point A and relation[1]. With no
  // maker set the result is still true, with *out null.
  if (auto make = geo_recipe_makers().congruence_endpoint)
    *out = make(point(other), point(other + 1), point(moving ^ 1), relation[moving], this);
  return true;
}

// ---- gcongruence3 ------------------------------------------------------------------------

gcongruence3::gcongruence3(gobject* first, gobject* second) : gcongruence(first, second) {
  // The base class has stored both segments by now, and the search reads them.
  set_shared_point(common_point());
}

gobject* gcongruence3::common_point() const {
  if (!first_segment || !second_segment) return nullptr;
  // If the segments share both ends, the first segment's start wins. Null ends are skipped, so two
  // missing ends do not pass for a shared point.
  for (gobject* p : {first_segment->segment_start(), first_segment->segment_end()})
    if (p && (p == second_segment->segment_start() || p == second_segment->segment_end())) return p;
  return nullptr;
}

void gcongruence3::set_shared_point(gobject* p) {
  // a and b follow from the shared point, so all three are set together here; setting shared alone
  // would leave them out of step.
  shared = p;
  auto other = [p](const gobject* s) -> gobject* {
    if (!s) return nullptr;
    // For a segment stored from A to P the start is not P, so the start, A, is taken.
    return s->segment_start() == p ? s->segment_end() : s->segment_start();
  };
  a = other(first_segment);
  b = other(second_segment);
}

void gcongruence3::write(CPWriteFile& file) {
  gbasic_geomobj::write(file);
  file.write_object(first_segment);
  file.write_object(second_segment);
  file.write_object(incidence);
  file.write_object(relation_a);
  file.write_object(relation_b);
}

void gcongruence3::read(CPReadFile& file) {
  gbasic_geomobj::read(file);
  first_segment = static_cast<gobject*>(file.read_object(geo_accepts_object));
  second_segment = static_cast<gobject*>(file.read_object(geo_accepts_object));
  incidence = read_relation(file, kTagIncidence);
  relation_a = read_relation(file, kTagDistance);
  relation_b = read_relation(file, kTagDistance);
  // Comes after both segments are read, as the point is looked for among their ends.
  set_shared_point(common_point());
}

void gcongruence3::detach() { incidence = relation_a = relation_b = nullptr; }

void gcongruence3::mark_self_input() {
  flags0 |= gflag0::kMoveMark;
  for (edge* r : {incidence, relation_a, relation_b})
    if (r) r->flags0 |= gflag0::kMoveMark;
}

void gcongruence3::adjust_to_input(gobject* r) {
  if (!r) return;
  if (r == relation_a || r == relation_b) {
    // A and B are to lie equally far from P, so P serves as the helper point whichever of them
    // moves.
    init_point(at(shared));
  } else if (r == incidence) {
    // P is to be equally far from A and B, so it must lie on their perpendicular bisector.
    set_line(geo_perpendicular_bisector(at(a), at(b), {current.x, current.y}));
  }
}

gobject* gcongruence3::duplicate(gob_list* list) {
  return duplicate_with(list, [](gobject* s, gobject* t) { return new (std::nothrow) gcongruence3(s, t); });
}

void gcongruence3::add_implied_relations(GeometryDocument* doc) {
  // The three points must be set before this. A missing one leaves its slot null, and
  // free_construction then offers no recipe.
  incidence = add<gincidence>(doc, shared, this);
  relation_a = add<gdistance>(doc, a, this, geo_num_zero());
  relation_b = add<gdistance>(doc, b, this, geo_num_zero());
}

bool gcongruence3::free_construction(construction** out, bool create) {
  if (out) *out = nullptr;
  if (constraint_count != 2 || !incidence || !relation_a || !relation_b) return false;
  if (!create || !out) return true;
  const GeoRecipeMakers& makers = geo_recipe_makers();
  // P's turn comes first. If B moves instead, P and A give the length and P is the fixed end; if A
  // moves, A and B change places in the call.
  if (placed(incidence)) {
    if (makers.congruence_midpoint) *out = makers.congruence_midpoint(a, b, this);
  } else if (makers.congruence_endpoint) {
    *out = !placed(relation_a) ? makers.congruence_endpoint(shared, a, shared, relation_b, this)
                               : makers.congruence_endpoint(shared, b, shared, relation_a, this);
  }
  return true;
}

gcongruence* geo_make_congruence(gobject* first, gobject* second) {
  // The probe on the stack only looks for the common point and is added to no document; the object
  // that is kept finds the point again in its constructor.
  gcongruence3 probe(first, second);
  if (probe.shared) return new (std::nothrow) gcongruence3(first, second);
  return new (std::nothrow) gcongruence4(first, second);
}
