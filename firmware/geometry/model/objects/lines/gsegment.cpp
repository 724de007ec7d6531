/*
 * Builds segments, vectors and rays on two end objects. The ends give the shape, while the
 * inherited parameter block holds the carrier line computed from them at construction. Copies and
 * images first obtain both new ends and then call clone_between, which each derived class
 * overrides to keep its own type. Incidences between the ends and the segment are created
 * separately by add_implied_relations and are stored with the record. Move and input marks pass
 * between the segment and its ends through flags0.
 */
#include "firmware/geometry/model/objects/lines/gsegment.h"

#include <initializer_list>
#include <new>

#include "firmware/geometry/model/archive/cp_file.h"
#include "firmware/geometry/model/archive/cp_file_system.h"
#include "firmware/geometry/model/document/geo_doc_relations.h"
#include "firmware/geometry/model/document/geometry_document.h"
#include "firmware/geometry/model/gob_list.h"
#include "firmware/geometry/model/objects/relations/plain_relations.h"
#include "firmware/geometry/numerics/clip/geo_clip.h"
#include "firmware/geometry/numerics/kernel/geo_point_ops.h"
#include "firmware/geometry/numerics/kernel/geo_rect.h"
#include "firmware/geometry/numerics/kernel/geo_visibility.h"
#include "firmware/geometry/numerics/number/geo_constants.h"
#include "firmware/geometry/numerics/number/geo_number.h"

namespace {
constexpr int32_t kTagPoint = 7;
constexpr int32_t kTagIncidence = 27;

bool accepts_point(int32_t tag) { return tag == kTagPoint; }
bool accepts_incidence(int32_t tag) { return tag == kTagIncidence; }

GeoLine line_through(const gobject* a, const gobject* b) {
  // The line x = 0 is handed over for ends that fix no direction, such as two at the same place.
  const GeoLine fallback{kGeoOne, geo_num_zero(), geo_num_zero()};
  return geo_line_through_points(a->point(), b->point(), fallback);
}
}  // namespace

gsegment::gsegment(gobject* from, gobject* to) : start(from), end(to) {
  // Without both ends the block keeps the default line y = 0, and the methods that need end points
  // test for null.
  if (!start || !end) return;
  set_line(line_through(start, end));
  // Drawn, it has not turned from anything (as when read): a relation
  // stored against it first moves its point or circle the least way.
  previous = current;
}

void gsegment::write(CPWriteFile& file) {
  gbasic_geomobj::write(file);
  file.write_object(start);
  file.write_object(end);
  file.write_object(start_incidence);
  file.write_object(end_incidence);
  // read takes these 16 bits back as an unsigned number, so a group survives storage only within 0
  // to 65535; -1 would return as 65535.
  file.write_u16(static_cast<uint16_t>(group & 0xFFFF));
}

void gsegment::read(CPReadFile& file) {
  gbasic_geomobj::read(file);
  // A record whose points are not points, or whose implied relations are
  // not incidences, cannot stand: the whole document is refused.
  start = static_cast<gobject*>(file.read_object(accepts_point));
  end = static_cast<gobject*>(file.read_object(accepts_point));
  start_incidence = static_cast<gobject*>(file.read_object(accepts_incidence));
  end_incidence = static_cast<gobject*>(file.read_object(accepts_incidence));
  group = file.read_u16();
  if (file.error()) return;
  const bool points_ok = start && end && start->class_tag() == kTagPoint && end->class_tag() == kTagPoint;
  // An implied relation may be absent, but an end may not: a null incidence passes here and a null
  // end has already failed.
  const bool incidences_ok = (!start_incidence || start_incidence->class_tag() == kTagIncidence) &&
                             (!end_incidence || end_incidence->class_tag() == kTagIncidence);
  if (!points_ok || !incidences_ok) file.set_error(kCPErrorReadPastEnd);
}

bool gsegment::points_defined() const { return start && end && start->is_defined() && end->is_defined(); }

// The ends are asked each time, so a segment becomes undefined with its end and returns with it,
// its own flag unchanged.
int32_t gsegment::is_defined() const { return (flags1 & gflag1::kDefined) && points_defined() ? 1 : 0; }

void gsegment::mark_from_inputs() {
  if (geo_has_move_mark(start) || geo_has_move_mark(end)) flags0 |= gflag0::kMoveMark;
}

// Marks both ends as inputs when the segment itself is to move; mark_from_inputs works the other
// way, taking the move mark from either end.
void gsegment::mark_inputs() {
  if (!(flags0 & gflag0::kMoveMark)) return;
  for (gobject* p : {start, end})
    if (p) p->flags0 |= gflag0::kInputMark;
}

void gsegment::unmark_inputs() {
  // While the segment still has its move mark, its ends remain needed as inputs and keep theirs.
  if (flags0 & gflag0::kMoveMark) return;
  for (gobject* p : {start, end})
    if (p) p->flags0 = static_cast<uint16_t>(p->flags0 & ~gflag0::kInputMark);
}

// Only the pointers are dropped; the relation objects are not deleted here.
void gsegment::detach() {
  start_incidence = nullptr;
  end_incidence = nullptr;
}

void gsegment::unmark_implied_relations() {
  for (gobject* r : {start_incidence, end_incidence})
    if (r) r->flags0 = static_cast<uint16_t>(r->flags0 & ~gflag0::kInputMark);
}

gobject* gsegment::duplicate(gob_list* list) {
  if (link) return link;
  if (!start || !end) return nullptr;
  // The ends go first because the copy is built on their copies. For segments AB and BC, the
  // second call finds the link already on B, so both copies meet in one point.
  gobject* a = start->duplicate(list);
  gobject* b = end->duplicate(list);
  if (!a || !b) return nullptr;
  gsegment* copy = clone_between(a, b);
  return adopt_duplicate(copy, list);
}

// Meant to run once for a segment: a second call would add two more incidences and overwrite the
// pointers to the first pair. The point is passed as first end and the segment as second, which
// the incidence searches rely on.
void gsegment::add_implied_relations(GeometryDocument* doc) {
  if (!start || !end) return;
  start_incidence = new (std::nothrow) gincidence(start, this);
  end_incidence = new (std::nothrow) gincidence(end, this);
  geo_doc_add_object(doc, start_incidence);
  geo_doc_add_object(doc, end_incidence);
}

// Direction does not matter for a plain segment: A to B equals B to A. Vectors and rays override
// this with an ordered comparison.
bool gsegment::same_definition(gobject* other) {
  if (!other || other->class_tag() != class_tag()) return false;
  const gsegment* s = static_cast<const gsegment*>(other);
  return (s->start == start && s->end == end) || (s->start == end && s->end == start);
}

// Not a unit vector, unlike the line's: ends (1, 1) and (4, 5) give (3, 4), so the length is kept.
GeoPoint gsegment::vector() const {
  if (!start || !end) return gline::vector();
  return geo_pt_sub(end->point(), start->point());
}

void gsegment::make_image(GeometryDocument* doc, gobject* transform, gobject* excluded, int32_t label, int32_t line,
                          int32_t fill) {
  if (!start || !end) return;
  gobject* a = geo_doc_image_of_input(doc, start, transform, excluded);
  gobject* b = a ? geo_doc_image_of_input(doc, end, transform, excluded) : nullptr;
  if (!b) return;
  gsegment* copy = clone_between(a, b);
  if (!copy) return;
  copy->set_primed_name(*this);
  copy->copy_style(*this);
  // The colours follow copy_style so that the requested ones replace those taken from this
  // segment.
  geo_set_colours(copy, label, line, fill);
  // The check comes before the copy enters the document or the display list, so an equal one can
  // simply be deleted. The end images obtained above stay.
  if (geo_doc_find_same_relation(&doc->store, copy)) {
    delete copy;
    return;
  }
  geo_doc_add_object(doc, copy);
  doc->store.display_list.append(copy);
}

bool gsegment::bounding_rect(NumRect* out, const GeoDrawContext&) {
  if (!start || !end) return false;
  *out = geo_rect_from_points(start->point(), end->point());
  return true;
}

gobject* gsegment::hit_test(const NumRect& pick) {
  if (!is_defined() || !visible()) return nullptr;
  // Tests the stretch between the ends instead of the carrier line, which would also answer beyond
  // them.
  return geo_rect_meets_segment(start->point(), pick, end->point()) ? this : nullptr;
}

void gsegment::select_parts() {
  if (!is_selected()) return;
  for (gobject* p : {start, end})
    if (p) p->flags1 |= gflag1::kSelectedThroughParts;
}

void gsegment::draw_highlight(GeoDrawContext& view, int32_t erase) {
  if (!start || !end) return;
  // The thirds are those of the whole segment, not of its visible part as for an infinite line.
  draw_trisection_marks(view, start->point(), end->point(), erase);
}

// The ends received links when the segment was duplicated. Left in place, they would make the next
// duplication return the old copies.
void gsegment::clear_link() {
  link = nullptr;
  for (gobject* p : {start, end})
    if (p) p->clear_link();
}

// Parameter 0 is the start and 1 the end: from (0, 0) to (8, 4), a quarter gives (2, 1). t is not
// limited, so other values lie beyond the ends.
GeoPoint gsegment::point_at(const BcdWork& t) const {
  if (!start || !end) return base_point();
  const GeoPoint a = start->point(), b = end->point();
  return geo_pt_add(geo_pt_scale(a, geo_num_sub(kGeoOne, t)), geo_pt_scale(b, t));
}

// The foot is taken on the carrier line and may lie past an end. From (0, 0) to (4, 0), q = (6, 3)
// has foot (6, 0) and t = 24 / 16 = 1.5.
GeoPoint gsegment::nearest_point(const GeoPoint& q, BcdWork* t) const {
  const GeoPoint f = geo_line_foot(q, params());
  if (t) {
    *t = geo_num_zero();
    if (start && end) {
      const GeoPoint d = geo_pt_sub(end->point(), start->point());
      const BcdWork length2 = geo_pt_dot(d, d);
      // For ends that practically coincide, t stays 0 instead of being divided by a vanishing
      // squared length.
      if (!geo_num_less(length2, kGeoZeroTolerance))
        *t = geo_num_div(geo_pt_dot(geo_pt_sub(f, start->point()), d), length2);
    }
  }
  return f;
}

void gsegment::save_params_for_undo() {
  gbasic_geomobj::save_params_for_undo();
  saved_group = group;
}

// The group is exchanged along with the parameters, so a second swap restores the state before the
// first.
void gsegment::swap_params_with_undo() {
  gbasic_geomobj::swap_params_with_undo();
  const int32_t g = group;
  group = saved_group;
  saved_group = g;
}

GeoPoint gsegment::base_point() const {
  if (!start || !end) return gline::base_point();
  return geo_midpoint(start->point(), end->point());
}

gsegment* gsegment::clone_between(gobject* a, gobject* b) const { return new (std::nothrow) gsegment(a, b); }

// Ends are compared as objects, not by position, so two separate points at one place are not
// shared. If both ends are shared, this segment's start is returned.
gobject* gsegment::common_end(const gsegment* other) const {
  if (!other) return nullptr;
  if (start && (start == other->start || start == other->end)) return start;
  if (end && (end == other->start || end == other->end)) return end;
  return nullptr;
}

gvector::gvector(gobject* from, gobject* to) : gsegment(from, to) { flags1 |= gflag1::kLabelShown; }

// A vector from A to B differs from one from B to A, so the ends must match in order.
bool gvector::same_definition(gobject* other) {
  if (!other || other->class_tag() != class_tag()) return false;
  const gsegment* s = static_cast<const gsegment*>(other);
  return s->start == start && s->end == end;
}

gsegment* gvector::clone_between(gobject* a, gobject* b) const { return new (std::nothrow) gvector(a, b); }

gsemi_infinite_line::gsemi_infinite_line(gobject* from, gobject* to) : gsegment(from, to) {
  flags1 |= gflag1::kLabelShown;
}

bool gsemi_infinite_line::same_definition(gobject* other) {
  if (!other || other->class_tag() != class_tag()) return false;
  const gsegment* s = static_cast<const gsegment*>(other);
  return s->start == start && s->end == end;
}

gobject* gsemi_infinite_line::hit_test(const NumRect& pick) {
  // is_defined also guarantees both ends, so they are used below without null tests.
  if (!is_defined() || !visible() || !finite_line()) return nullptr;
  if (!geo_line_meets_rect(params(), pick)) return nullptr;
  const GeoPoint c = geo_midpoint(geo_rect_corner_rt(pick), geo_rect_corner_lb(pick));
  const GeoPoint d = geo_pt_sub(end->point(), start->point());
  // The carrier line runs both ways, so the centre of the pick rectangle must lie ahead of the
  // start. With start (0, 0) and end (2, 0), a centre at (5, 0) gives 10 and hits, while (-1, 0)
  // gives -2 and misses; exactly 0 also misses.
  return geo_num_less(geo_num_zero(), geo_pt_dot(d, geo_pt_sub(c, start->point()))) ? this : nullptr;
}

gsegment* gsemi_infinite_line::clone_between(gobject* a, gobject* b) const {
  return new (std::nothrow) gsemi_infinite_line(a, b);
}
