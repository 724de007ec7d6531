/*
 * Stores, copies, marks and places a regular polygon that rests on a centre and a first vertex,
 * with further points tied to it through its relations. Move marks come in from all these points,
 * and the polygon's own move mark then decides whether the centre and first vertex get or lose the
 * input mark. The tied points are not stored in the record but found by walking the relations each
 * time. For solving, the constraint count and the kinds of the first unplaced relations choose the
 * construction.
 */
#include "firmware/geometry/model/objects/polygons/gngon.h"

#include <new>
#include <vector>

#include "firmware/geometry/model/archive/cp_file.h"
#include "firmware/geometry/model/archive/cp_file_system.h"
#include "firmware/geometry/model/constructions/ngon/ngon_constructions.h"
#include "firmware/geometry/model/constructions/recipe_inputs.h"
#include "firmware/geometry/model/gob_list.h"
#include "firmware/geometry/model/objects/geo_class_tags.h"
#include "firmware/geometry/model/objects/gobject_flags.h"
#include "firmware/geometry/model/objects/relations/edge.h"
#include "firmware/geometry/model/objects/relations/plain_relations.h"

namespace {
constexpr int32_t kKindNgonCentre = kTraits_gngon_center.kind;
constexpr int32_t kKindNgonPoint = kTraits_gngon_point.kind;

bool accepts_point(int32_t tag) { return tag == kGeoTagPoint; }

// The first ends (the vertex points) of the vertex relations attached.
std::vector<gobject*> tied_points(gobject* self) {
  // The tag test is what makes the cast to edge valid. A polygon without a relation list gives an
  // empty result.
  std::vector<gobject*> out;
  if (!self->relations) return out;
  for (gobject* r : static_cast<gob_list*>(self->relations)->members())
    if (r->class_tag() == kTraits_gngon_point.tag) out.push_back(static_cast<edge*>(r)->first_end);
  return out;
}

// Changes the input mark alone and leaves the other bits of flags0 as they were; a null point is
// passed over.
void set_input_mark(gobject* o, bool on) {
  if (!o) return;
  o->flags0 = static_cast<uint16_t>(on ? (o->flags0 | gflag0::kInputMark) : (o->flags0 & ~gflag0::kInputMark));
}
}  // namespace

// read() takes the fields back in this same order, so the two have to change together.
void gngon::write(CPWriteFile& file) {
  gobject::write(file);
  file.write_object(centre_point);
  file.write_object(first_vertex);
  file.write_u16(static_cast<uint16_t>(vertex_count & 0xFFFF));
}

void gngon::read(CPReadFile& file) {
  gobject::read(file);
  for (gobject** field : {&centre_point, &first_vertex}) {
    if (file.error()) return;
    *field = static_cast<gobject*>(file.read_object(accepts_point));
    // A null reference is accepted and leaves the field null; an object of another class ends the
    // read with an error, and vertex_count then keeps its earlier value.
    if (!file.error() && *field && (*field)->class_tag() != kGeoTagPoint) file.set_error(kCPErrorReadPastEnd);
  }
  if (file.error()) return;
  vertex_count = file.read_u16();
}

// Sets the mark but never clears it.
void gngon::mark_from_inputs() {
  bool mark = geo_has_move_mark(centre_point) || geo_has_move_mark(first_vertex);
  for (gobject* p : tied_points(this)) mark = mark || geo_has_move_mark(p);
  if (mark) flags0 |= gflag0::kMoveMark;
}

// One unselected tied point is enough to leave the flag alone; with no tied points nothing refuses
// and the flag is set.
void gngon::select_from_ends() {
  for (gobject* p : tied_points(this))
    if (p && !p->is_selected() && !(p->flags1 & gflag1::kSelectedThroughParts)) return;
  flags1 |= gflag1::kSelectedThroughParts;
}

void gngon::mark_inputs() {
  // The opposite test to unmark_inputs(): for a given state of the move mark only one of the two
  // methods acts.
  if (!(flags0 & gflag0::kMoveMark)) return;
  set_input_mark(centre_point, true);
  set_input_mark(first_vertex, true);
}

void gngon::unmark_inputs() {
  if (flags0 & gflag0::kMoveMark) return;
  set_input_mark(centre_point, false);
  set_input_mark(first_vertex, false);
}

gobject* gngon::duplicate(gob_list* list) {
  // A link already set is returned as it is, so several references to this polygon lead to one
  // copy.
  if (link) return link;
  gobject* c = centre_point ? centre_point->duplicate(list) : nullptr;
  gobject* v = first_vertex ? first_vertex->duplicate(list) : nullptr;
  gngon* copy = clone_between(c, v);
  if (!copy) return nullptr;
  return adopt_duplicate(copy, list);
}

gngon* gngon::clone_between(gobject* centre, gobject* first) const {
  return new (std::nothrow) gngon(centre, first, vertex_count);
}

bool gngon::free_construction(construction** out, bool create) {
  gobject* self = this;
  gobject* r1 = first_unplaced_relation();
  // next_unplaced() carries on from the relation found above, so the two calls must keep this
  // order; a non-null r1 also means that the relation list exists.
  gobject* r2 = r1 ? relations->next_unplaced() : nullptr;
  const int32_t kind1 = r1 ? r1->pick_kind() : 0;
  auto as_edge = [](gobject* r) { return static_cast<edge*>(r); };
  switch (constraint_count) {
    case 0:
      return geo_cons_offer<null_construction>(out, create, self);
    case 2:
      if (kind1 == kKindNgonCentre) return geo_cons_offer<null_construction>(out, create, self);
      if (kind1 == kKindNgonPoint) return geo_cons_offer<construct_ngon_p>(out, create, as_edge(r1), self);
      return false;
    case 4:
      if (!r2) return false;
      // The centre relation has no part in the construction: the polygon is turned by its one
      // vertex relation, here r2, just as case 2 does with r1.
      if (kind1 == kKindNgonCentre) return geo_cons_offer<construct_ngon_p>(out, create, as_edge(r2), self);
      if (kind1 == kKindNgonPoint)
        return geo_cons_offer<construct_ngon_p_p>(out, create, as_edge(r1), as_edge(r2), self);
      return false;
    default:
      return false;
  }
}

void gngon::select_parts() {
  if (is_selected() && centre_point) centre_point->flags1 |= gflag1::kSelectedThroughParts;
}

void gngon::copy_geometry(gobject* other) {
  // The tag is compared before the cast; the centre and first vertex stay this polygon's own.
  if (other && other->class_tag() == class_tag()) vertex_count = static_cast<gngon*>(other)->vertex_count;
}
