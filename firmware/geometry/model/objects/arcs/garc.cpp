/*
 * Models a circular arc given by a centre, a start and an end point, with a semicircle as a
 * special case. It builds on the circle code and adds the end point together with the helper
 * objects that tie that end to the arc. add_implied_relations creates those helpers in the
 * document, and the marking methods carry removal marks between the arc, its points and its
 * helpers. Copies and transformed images are new arcs on copied or mapped points. The chord
 * changes owner over time, so code that touches it must keep the ownership flag in step.
 */
#include "firmware/geometry/model/objects/arcs/garc.h"

#include <initializer_list>
#include <new>

#include "firmware/geometry/model/archive/cp_bitfield.h"
#include "firmware/geometry/model/archive/cp_file.h"
#include "firmware/geometry/model/archive/cp_file_system.h"
#include "firmware/geometry/model/document/geo_doc_relations.h"
#include "firmware/geometry/model/document/geo_recompute.h"
#include "firmware/geometry/model/document/geometry_document.h"
#include "firmware/geometry/model/gob_list.h"
#include "firmware/geometry/model/objects/geo_class_tags.h"
#include "firmware/geometry/model/objects/gpoint.h"
#include "firmware/geometry/model/objects/lines/gsegment.h"
#include "firmware/geometry/model/objects/relations/derived.h"
#include "firmware/geometry/model/objects/relations/edge.h"
#include "firmware/geometry/model/objects/relations/measured_relations.h"
#include "firmware/geometry/model/objects/relations/plain_relations.h"
#include "firmware/geometry/numerics/kernel/geo_distances.h"
#include "firmware/geometry/numerics/kernel/geo_point_ops.h"
#include "firmware/geometry/numerics/kernel/geo_transform.h"
#include "firmware/geometry/numerics/number/geo_constants.h"
#include "firmware/geometry/numerics/number/geo_number.h"

namespace {
constexpr int32_t kTagConcentric = 37;

bool accepts_point(int32_t tag) { return tag == kGeoTagPoint; }
bool accepts_segment(int32_t tag) { return tag == kGeoTagSegment; }
bool accepts_incidence(int32_t tag) { return tag == kGeoTagIncidence; }
bool accepts_distance(int32_t tag) { return tag == kGeoTagDistance; }
bool accepts_concentric(int32_t tag) { return tag == kTagConcentric; }
bool accepts_midpoint(int32_t tag) { return tag == kGeoTagMidpoint; }

// Null passes, so a reference that must be present needs its own test besides this one.
bool is(const gobject* o, int32_t tag) { return !o || o->class_tag() == tag; }

// The record's bit block: semicircle, arc code, then one presence bit for
// each optional reference.
enum : uint32_t { kHasChord = 1, kHasMidpoint = 2, kHasHiddenEnd = 4, kHasEndTie = 8, kHasEndSegment = 16 };
}  // namespace

// The code is cut to three bits, the width the stored record gives it: 9 becomes 1.
garc::garc(gobject* centre, gobject* start, gobject* end, int32_t semicircle_flag, int32_t code)
    : gcircle(centre, start), end_object(end), semicircle(semicircle_flag), arc_code(code & 7) {}

garc::~garc() {
  // Only a chord made on demand by chord() is deleted here. One created by add_implied_relations
  // has been handed to the document.
  if (owns_chord_) delete chord_segment;
}

void garc::write(CPWriteFile& file) {
  gbasic_geomobj::write(file);
  // These six references are written even when null, as read expects each in this order; the
  // optional ones below are announced by presence bits.
  for (gobject* o : {centre_object, on_object, concentric_relation, incidence_relation, end_object, end_incidence})
    file.write_object(o);
  // The chord of an arc that is no semicircle is left out; chord() can build it again from the two
  // points.
  const bool stored_chord = semicircle && chord_segment;
  CPBitFieldWriteBuffer& bits = file.bits();
  // The fields take 1 + 3 + 1 + 4 = 9 bits, one more than a byte holds, hence a block of two
  // bytes.
  bits.begin_block(2);
  bits.write_field(1, semicircle ? 1 : 0);
  bits.write_field(3, static_cast<uint32_t>(arc_code) & 7);
  bits.write_field(1, stored_chord ? 1 : 0);
  for (gobject* o : {midpoint_relation, hidden_end, end_tie, end_segment}) bits.write_field(1, o ? 1 : 0);
  bits.align();
  if (stored_chord) file.write_object(chord_segment);
  for (gobject* o : {midpoint_relation, hidden_end, end_tie, end_segment})
    if (o) file.write_object(o);
}

void garc::read(CPReadFile& file) {
  gbasic_geomobj::read(file);
  centre_object = static_cast<gobject*>(file.read_object(accepts_point));
  on_object = static_cast<gobject*>(file.read_object(accepts_point));
  concentric_relation = static_cast<gobject*>(file.read_object(accepts_concentric));
  incidence_relation = static_cast<gobject*>(file.read_object(accepts_incidence));
  end_object = static_cast<gobject*>(file.read_object(accepts_point));
  end_incidence = static_cast<gobject*>(file.read_object(accepts_incidence));
  if (file.error()) return;
  CPBitFieldReadBuffer& bits = file.bits();
  bits.set_block_size(2);
  semicircle = static_cast<int32_t>(bits.read_field(1));
  arc_code = static_cast<int32_t>(bits.read_field(3));
  uint32_t present = 0;
  // The bits must be taken in the order write puts them: chord, midpoint, hidden end, end tie, end
  // segment.
  for (uint32_t bit : {kHasChord, kHasMidpoint, kHasHiddenEnd, kHasEndTie, kHasEndSegment})
    if (bits.read_field(1)) present |= bit;
  bits.align();
  // Checked before the presence bits are used, since they decide how many references are read
  // next.
  if (file.error()) return;
  if (present & kHasChord) chord_segment = static_cast<gobject*>(file.read_object(accepts_segment));
  if (present & kHasMidpoint) midpoint_relation = static_cast<gobject*>(file.read_object(accepts_midpoint));
  if (present & kHasHiddenEnd) hidden_end = static_cast<gobject*>(file.read_object(accepts_point));
  if (present & kHasEndTie) end_tie = static_cast<gobject*>(file.read_object(accepts_distance));
  if (present & kHasEndSegment) end_segment = static_cast<gobject*>(file.read_object(accepts_segment));
  if (file.error()) return;
  // The three points must exist, while the other references may be null. The classes matter
  // because later code relies on them: chord() casts chord_segment to a segment without a test.
  const bool ok = centre_object && on_object && end_object && is(centre_object, kGeoTagPoint) &&
                  is(on_object, kGeoTagPoint) && is(end_object, kGeoTagPoint) &&
                  is(concentric_relation, kTagConcentric) && is(incidence_relation, kGeoTagIncidence) &&
                  is(end_incidence, kGeoTagIncidence) && is(chord_segment, kGeoTagSegment) &&
                  is(midpoint_relation, kGeoTagMidpoint) && is(hidden_end, kGeoTagPoint) &&
                  is(end_tie, kGeoTagDistance) && is(end_segment, kGeoTagSegment);
  if (!ok) file.set_error(kCPErrorReadPastEnd);
}

int32_t garc::is_defined() const {
  if (!(flags1 & gflag1::kDefined)) return 0;
  // The centre is not asked: the arc counts as defined when its own flag is set and both its start
  // and end are defined.
  return on_object && end_object && on_object->is_defined() && end_object->is_defined() ? 1 : 0;
}

void garc::mark_from_inputs() {
  for (const gobject* o : {centre_object, on_object, end_object, hidden_end, chord_segment})
    if (geo_has_move_mark(o)) flags0 |= gflag0::kMoveMark;
  // One marked input is enough to mark the arc, and a marked arc then passes the mark to its
  // helpers, so they are removed along with it.
  if (!(flags0 & gflag0::kMoveMark)) return;
  for (gobject* o : {midpoint_relation, chord_segment, hidden_end, end_tie, end_segment})
    if (o) o->flags0 |= gflag0::kMoveMark;
}

void garc::mark_inputs() {
  // Only an arc that is itself going marks its points. gob_list::mark_removed turns such an input
  // mark into a move mark and removes the object.
  if (!(flags0 & gflag0::kMoveMark)) return;
  for (gobject* p : {centre_object, on_object, end_object})
    if (p) p->flags0 |= gflag0::kInputMark;
}

void garc::unmark_inputs() {
  // The counterpart of mark_inputs: an arc that stays takes the input mark off its points, so that
  // this mark does not get them removed.
  if (flags0 & gflag0::kMoveMark) return;
  for (gobject* p : {centre_object, on_object, end_object})
    if (p) p->flags0 = static_cast<uint16_t>(p->flags0 & ~gflag0::kInputMark);
}

void garc::detach() {
  // The base class lets go of its share first; the end incidence is known only to the arc and is
  // dropped here.
  gcircle::detach();
  end_incidence = nullptr;
}

void garc::unmark_implied_relations() {
  for (gobject* r : {incidence_relation, concentric_relation, end_incidence, end_tie})
    if (r) r->flags0 = static_cast<uint16_t>(r->flags0 & ~gflag0::kInputMark);
  // The midpoint relation loses both marks, since mark_from_inputs may have given it the move mark
  // and either one would lead to its removal.
  if (midpoint_relation)
    midpoint_relation->flags0 =
        static_cast<uint16_t>(midpoint_relation->flags0 & ~(gflag0::kInputMark | gflag0::kMoveMark));
}

gobject* garc::duplicate(gob_list* list) {
  // A copy already made is returned again, so objects sharing this arc get the same copy.
  // clear_link must reset the links before a fresh round of copying.
  if (link) return link;
  if (!centre_object || !on_object || !end_object) return nullptr;
  // The points are copied before the arc because the new arc is built on the copies; if one of
  // them fails, no arc is made.
  gobject* s = on_object->duplicate(list);
  gobject* e = end_object->duplicate(list);
  gobject* c = centre_object->duplicate(list);
  if (!s || !e || !c) return nullptr;
  return adopt_duplicate(clone_arc_on_points(s, e, c), list);
}

void garc::add_implied_relations(GeometryDocument* doc) {
  if (!centre_object || !on_object || !end_object) return;
  gcircle::add_implied_relations(doc);
  // The incidence goes to the real end, or for a semicircle to the hidden point made below. If
  // that point cannot be allocated, the real end is used and the helpers at the bottom are
  // skipped.
  gobject* on_end = end_object;
  if (semicircle) {
    midpoint_relation = new (std::nothrow) gmidpoint(on_object, end_object, centre_object);
    geo_doc_add_object(doc, midpoint_relation);
    gpoint* hidden = new (std::nothrow) gpoint(end_object->point());
    if (hidden) {
      hidden->flags1 = static_cast<uint16_t>(hidden->flags1 & ~gflag1::kVisible);
      geo_doc_add_object(doc, hidden);
      hidden->flags2 |= gflag2::kHiddenAuxiliary;
      on_end = hidden;
    }
    hidden_end = hidden;
  }
  end_incidence = new (std::nothrow) gincidence(on_end, this);
  geo_doc_add_object(doc, end_incidence);
  if (!semicircle || !hidden_end) return;
  // The end segment, the chord and the zero distance keep the hidden end
  // point where the real end is.
  end_segment = new (std::nothrow) gsegment(end_object, hidden_end);
  // A chord made on demand is deleted before its pointer is overwritten. Clearing the flag keeps
  // the destructor from deleting the new chord, which goes to the document.
  if (owns_chord_) delete chord_segment;
  owns_chord_ = false;
  chord_segment = new (std::nothrow) gsegment(on_object, end_object);
  end_tie = new (std::nothrow) gdistance(end_object, hidden_end, geo_num_zero());
  for (gobject* o : {end_segment, chord_segment, end_tie}) {
    if (!o) continue;
    geo_doc_add_object(doc, o);
    doc->store.display_list.append(o);
  }
}

bool garc::same_definition(gobject* other) {
  garc* a = dynamic_cast<garc*>(other);
  if (!a || a->class_tag() != class_tag() || a->semicircle != semicircle) return false;
  if (a->on_object != on_object || a->end_object != end_object) return false;
  // A semicircle's centre follows from its two ends, so it is not compared; for other arcs the
  // centre must be the same object.
  return semicircle || a->centre_object == centre_object;
}

GeoPoint garc::centre() const {
  GeoPoint m;
  middle_point(*this, &m);
  // Halfway between point() and the point middle_point gives: (0, 0) and (2, 0) yield (1, 0).
  return geo_pt_scale(geo_pt_add(point(), m), kGeoHalf);
}

void garc::make_image(GeometryDocument* doc, gobject* transform, gobject* excluded, int32_t label, int32_t line,
                      int32_t fill) {
  const GeoTransform* map = transform ? transform->transformation() : nullptr;
  if (!map || !centre_object || !on_object || !end_object) return;
  // Each image is asked for only when the one before exists, so the single test of c covers all
  // three.
  gobject* s = geo_doc_image_of_input(doc, on_object, transform, excluded);
  gobject* e = s ? geo_doc_image_of_input(doc, end_object, transform, excluded) : nullptr;
  gobject* c = e ? geo_doc_image_of_input(doc, centre_object, transform, excluded) : nullptr;
  if (!c) return;
  // A map that reverses the sense of turn swaps the ends, so the image
  // still runs counter-clockwise over the mapped points.
  const bool keeps_sense = geo_num_less(geo_num_zero(), map->det);
  garc* image = keeps_sense ? new (std::nothrow) garc(c, s, e, semicircle, arc_code)
                            : new (std::nothrow) garc(c, e, s, semicircle, arc_code);
  if (!image) return;
  image->set_primed_name(*this);
  image->copy_style(*this);
  geo_set_colours(image, label, line, fill);
  geo_doc_add_object(doc, image);
  doc->store.display_list.append(image);
  // An image gives up one implied relation: an ordinary arc its end incidence, a semicircle its
  // midpoint relation. The pointer is cleared as well, so the arc does not refer to an object
  // taken out of the document.
  if (!semicircle) {
    if (image->end_incidence) geo_doc_remove_object_simple(&doc->store, image->end_incidence);
    image->end_incidence = nullptr;
    return;
  }
  if (image->chord_segment) geo_set_colours(image->chord_segment, label, line, fill);
  if (image->midpoint_relation) geo_doc_remove_object_simple(&doc->store, image->midpoint_relation);
  image->midpoint_relation = nullptr;
}

void garc::select_parts() {
  if (!is_selected()) return;
  for (gobject* p : {centre_object, on_object, end_object})
    if (p) p->flags1 |= gflag1::kSelectedThroughParts;
}

void garc::clear_link() {
  link = nullptr;
  // duplicate sets out from the points too, so their links are cleared along with the arc's own.
  for (gobject* p : {centre_object, on_object, end_object})
    if (p) p->clear_link();
}

garc* garc::clone_arc_on_points(gobject* start, gobject* end, gobject* centre) const {
  // The constructor takes the centre first, whereas this method takes it last; mixing up the two
  // orders would still compile.
  return new (std::nothrow) garc(centre, start, end, semicircle, arc_code);
}

gsegment* garc::chord(garc& arc) {
  // Built at the first call and kept. If memory runs out the pointer stays null and the flag
  // false, so a later call tries again; callers must expect null.
  if (!arc.chord_segment && arc.on_object && arc.end_object) {
    arc.chord_segment = new (std::nothrow) gsegment(arc.on_object, arc.end_object);
    arc.owns_chord_ = arc.chord_segment != nullptr;
  }
  return static_cast<gsegment*>(arc.chord_segment);
}
