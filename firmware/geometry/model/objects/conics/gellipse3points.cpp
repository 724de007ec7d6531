/*
 * Builds an ellipse from the positions of three point objects and keeps it tied to them through
 * helper objects in the document. The constructor computes the shape; add_implied_relations later
 * creates the relations, hidden axis segments and right angle that hold the points in place. Move
 * and input marks travel between the ellipse and these parts as bits in flags0. Duplicating and
 * imaging both work from the points upward: first the three points are copied or mapped, then
 * clone_on_points builds a new ellipse on the results.
 */
#include "firmware/geometry/model/objects/conics/gellipse3points.h"

#include <initializer_list>
#include <new>

#include "firmware/geometry/model/archive/cp_file.h"
#include "firmware/geometry/model/archive/cp_file_system.h"
#include "firmware/geometry/model/document/geo_doc_relations.h"
#include "firmware/geometry/model/document/geo_recompute.h"
#include "firmware/geometry/model/document/geometry_document.h"
#include "firmware/geometry/model/gob_list.h"
#include "firmware/geometry/model/objects/gbasic_geomobj.h"
#include "firmware/geometry/model/objects/geo_class_tags.h"
#include "firmware/geometry/model/objects/lines/gsegment.h"
#include "firmware/geometry/model/objects/relations/edge.h"
#include "firmware/geometry/model/objects/relations/measured_relations.h"
#include "firmware/geometry/model/objects/relations/plain_relations.h"
#include "firmware/geometry/numerics/clip/geo_clip.h"
#include "firmware/geometry/numerics/draw/geo_draw_context.h"
#include "firmware/geometry/numerics/draw/geo_draw_lines.h"
#include "firmware/geometry/numerics/kernel/geo_point_ops.h"
#include "firmware/geometry/numerics/number/geo_constants.h"
#include "firmware/geometry/numerics/number/geo_number.h"

namespace {
constexpr int32_t kTagAngle = 33;
constexpr int32_t kTagCentre = 38;
constexpr int32_t kTagAxisPoint = 39;

// These predicates are the filters read passes to read_object, one for each kind of reference.
bool accepts_point(int32_t tag) { return tag == kGeoTagPoint; }
bool accepts_segment(int32_t tag) { return tag == kGeoTagSegment; }
bool accepts_centre(int32_t tag) { return tag == kTagCentre; }
bool accepts_axis(int32_t tag) { return tag == kTagAxisPoint; }
bool accepts_angle(int32_t tag) { return tag == kTagAngle; }

// Null passes, since segments, relations and the right angle may be absent; read tests the three
// points for null separately.
bool is(const gobject* o, int32_t tag) { return !o || o->class_tag() == tag; }

void set_bits(gobject* o, uint16_t bits) {
  // Null is skipped, so the marking loops can run over references that were not created or have
  // been detached.
  if (o) o->flags0 |= bits;
}
void clear_bits(gobject* o, uint16_t bits) {
  if (o) o->flags0 = static_cast<uint16_t>(o->flags0 & ~bits);
}

// Zero within 1E-10 in both coordinates.
bool on_centre(const GeoPoint& d) {
  // Testing the larger magnitude covers both coordinates at once: for (0, 3) it is 3, so the point
  // is off the centre although x is zero.
  const BcdWork x = geo_num_abs(d.x), y = geo_num_abs(d.y);
  return geo_num_is_zero(geo_num_less(x, y) ? y : x);
}
}  // namespace

gellipse3points::gellipse3points(gobject* centre, gobject* first_axis, gobject* second_axis)
    : centre_object(centre), first_axis_object(first_axis), second_axis_object(second_axis) {
  // With an input missing, the shape stays the unit circle set by the base constructor.
  if (centre && first_axis && second_axis) {
    shape = geo_conic_shape_make(centre->point(), first_axis->point(), second_axis->point(), kGeoConicEllipse);
    saved_shape = shape;
  }
}

void gellipse3points::write(CPWriteFile& file) {
  // read repeats this exact order, the base record and then the nine references, so a change here
  // needs the same change there. Null references are passed on too, which keeps the count fixed.
  gellipse::write(file);
  for (gobject* o : {centre_object, first_axis_object, second_axis_object, first_axis_segment, second_axis_segment,
                     centre_relation, first_axis_relation, second_axis_relation, right_angle})
    file.write_object(o);
}

void gellipse3points::read(CPReadFile& file) {
  gellipse::read(file);
  centre_object = static_cast<gobject*>(file.read_object(accepts_point));
  first_axis_object = static_cast<gobject*>(file.read_object(accepts_point));
  second_axis_object = static_cast<gobject*>(file.read_object(accepts_point));
  first_axis_segment = static_cast<gobject*>(file.read_object(accepts_segment));
  second_axis_segment = static_cast<gobject*>(file.read_object(accepts_segment));
  centre_relation = static_cast<gobject*>(file.read_object(accepts_centre));
  first_axis_relation = static_cast<gobject*>(file.read_object(accepts_axis));
  second_axis_relation = static_cast<gobject*>(file.read_object(accepts_axis));
  right_angle = static_cast<gobject*>(file.read_object(accepts_angle));
  // An error already recorded is kept and not replaced by the one below.
  if (file.error()) return;
  // The three points are required. The other six may be null, but one that is present must carry
  // the expected tag.
  const bool ok = centre_object && first_axis_object && second_axis_object && is(centre_object, kGeoTagPoint) &&
                  is(first_axis_object, kGeoTagPoint) && is(second_axis_object, kGeoTagPoint) &&
                  is(first_axis_segment, kGeoTagSegment) && is(second_axis_segment, kGeoTagSegment) &&
                  is(centre_relation, kTagCentre) && is(first_axis_relation, kTagAxisPoint) &&
                  is(second_axis_relation, kTagAxisPoint) && is(right_angle, kTagAngle);
  if (!ok) file.set_error(kCPErrorReadPastEnd);
}

void gellipse3points::mark_from_inputs() {
  // One moved point is enough to mark the ellipse.
  if (geo_has_move_mark(centre_object) || geo_has_move_mark(first_axis_object) || geo_has_move_mark(second_axis_object))
    flags0 |= gflag0::kMoveMark;
  // The test is on the ellipse's own flag, so a mark set on it before this call also reaches the
  // segments. Both are marked even if one axis point moved alone.
  if (!(flags0 & gflag0::kMoveMark)) return;
  set_bits(first_axis_segment, gflag0::kMoveMark);
  set_bits(second_axis_segment, gflag0::kMoveMark);
}

void gellipse3points::mark_inputs() {
  // This passes a move on as an input mark to all nine parts, so mark_from_inputs has to run first
  // for a moved point to count.
  if (!(flags0 & gflag0::kMoveMark)) return;
  for (gobject* o : {right_angle, centre_relation, first_axis_relation, second_axis_relation, first_axis_segment,
                     second_axis_segment, centre_object, first_axis_object, second_axis_object})
    set_bits(o, gflag0::kInputMark);
}

void gellipse3points::unmark_inputs() {
  // The reverse case of mark_inputs: an ellipse that did not move releases its points and
  // segments. The relations and the right angle keep their marks until unmark_implied_relations.
  if (flags0 & gflag0::kMoveMark) return;
  for (gobject* o : {centre_object, first_axis_object, second_axis_object, first_axis_segment, second_axis_segment})
    clear_bits(o, gflag0::kInputMark);
}

void gellipse3points::detach() {
  // The references are dropped without deleting the objects. Points and segments stay attached,
  // and later loops skip the nulls.
  right_angle = nullptr;
  centre_relation = nullptr;
  first_axis_relation = nullptr;
  second_axis_relation = nullptr;
}

void gellipse3points::unmark_implied_relations() {
  for (gobject* r : {right_angle, centre_relation, first_axis_relation, second_axis_relation})
    clear_bits(r, gflag0::kInputMark);
}

gobject* gellipse3points::duplicate(gob_list* list) {
  if (link) return link;
  if (!centre_object || !first_axis_object || !second_axis_object) return nullptr;
  // The points come first because the copy is built on them. A point shared with another object
  // can return its existing link, so the copies share it as well.
  gobject* c = centre_object->duplicate(list);
  gobject* a1 = first_axis_object->duplicate(list);
  gobject* a2 = second_axis_object->duplicate(list);
  if (!c || !a1 || !a2) return nullptr;
  gellipse3points* copy = clone_on_points(c, a1, a2);
  if (!copy) return nullptr;
  // clone_on_points hands over the three points and nothing else, so the flag words must be
  // carried across here. The copy's segments, relations and right angle are still null;
  // add_implied_relations creates them.
  copy->flags0 = flags0;
  copy->flags1 = flags1;
  copy->flags2 = flags2;
  if (list) list->append(copy);
  link = copy;
  return copy;
}

void gellipse3points::add_implied_relations(GeometryDocument* doc) {
  // Without its three points (read damaged) there is nothing to tie.
  if (!centre_object || !first_axis_object || !second_axis_object) return;
  // Each allocation may fail by itself, leaving a null reference that the rest of the class
  // tolerates.
  centre_relation = new (std::nothrow) gellipse_center(centre_object, this);
  first_axis_relation = new (std::nothrow) gellipse_axis_point(first_axis_object, this);
  second_axis_relation = new (std::nothrow) gellipse_axis_point(second_axis_object, this);
  for (gobject* r : {centre_relation, first_axis_relation, second_axis_relation})
    if (r) geo_doc_add_object(doc, r);
  first_axis_segment = new (std::nothrow) gsegment(centre_object, first_axis_object);
  second_axis_segment = new (std::nothrow) gsegment(centre_object, second_axis_object);
  for (gobject* s : {first_axis_segment, second_axis_segment}) {
    if (!s) continue;
    // The segment is hidden before it enters the document, so it is not visible there even
    // briefly.
    s->flags1 = static_cast<uint16_t>(s->flags1 & ~gflag1::kVisible);
    geo_doc_add_object(doc, s);
  }
  // The angle is measured between the two segments, so it cannot exist without both.
  if (!first_axis_segment || !second_axis_segment) return;
  // A fixed angle of half pi keeps the axes perpendicular when a point is moved.
  right_angle = new (std::nothrow) gangle(first_axis_segment, second_axis_segment, kGeoHalfPi);
  if (right_angle) geo_doc_add_object(doc, right_angle);
}

void gellipse3points::make_image(GeometryDocument* doc, gobject* transform, gobject* excluded, int32_t label,
                                 int32_t line, int32_t fill) {
  if (!centre_object || !first_axis_object || !second_axis_object) return;
  gobject* c = geo_doc_image_of_input(doc, centre_object, transform, excluded);
  // The chain stops at the first point without an image, so testing a2 alone covers all three.
  gobject* a1 = c ? geo_doc_image_of_input(doc, first_axis_object, transform, excluded) : nullptr;
  gobject* a2 = a1 ? geo_doc_image_of_input(doc, second_axis_object, transform, excluded) : nullptr;
  if (!a2) return;
  gellipse3points* image = clone_on_points(c, a1, a2);
  if (!image) return;
  image->copy_style(*this);
  geo_set_colours(image, label, line, fill);
  geo_doc_add_object(doc, image);
  doc->store.display_list.append(image);
  // An image of a map that does not keep angles has no right angle.
  if (image->right_angle) {
    // The constructor leaves right_angle null, so the angle can appear only while the image is
    // being added, which is why this follows geo_doc_add_object. A shear x + y, y takes ends (2,
    // 0), (0, 1) about the origin to (2, 0), (1, 1), which are not perpendicular. Clearing the
    // reference keeps later marking and writing off the removed object.
    geo_doc_remove_object_simple(&doc->store, image->right_angle);
    image->right_angle = nullptr;
  }
}

void gellipse3points::draw(GeoDrawContext& view, int32_t alternate) {
  if (!is_defined() || !visible()) return;
  const GeoPoint c = shape.p0;
  // The axis ends come from the point objects where they exist, so a collapsed axis is recognised
  // from their current places.
  const GeoPoint a1 = first_axis_object ? first_axis_object->point() : shape.p1;
  const GeoPoint a2 = second_axis_object ? second_axis_object->point() : shape.p2;
  int32_t colour = line_colour();
  if (alternate) colour = geo_alternate_colour(colour);
  // An axis of length zero: only the diameter along the other is drawn.
  if (on_centre(geo_pt_sub(a1, c))) {
    // The far end is a2 - 2(a2 - c), the mirror of a2 in the centre: for c = (1, 1) and a2 = (1,
    // 4) it is (1, -2). If both axes are zero this branch is taken and the segment shrinks to a
    // point.
    geo_draw_segment(view, {a2, geo_pt_sub(a2, geo_pt_scale(geo_pt_sub(a2, c), kGeoTwo))}, colour);
    return;
  }
  if (on_centre(geo_pt_sub(a2, c))) {
    geo_draw_segment(view, {a1, geo_pt_sub(a1, geo_pt_scale(geo_pt_sub(a1, c), kGeoTwo))}, colour);
    return;
  }
  // Mode 0 puts the label on the shorter semi-axis, where gellipse::draw uses the centre. The
  // diameter cases above return before any label is drawn.
  draw_conic(view, 0, colour);
}

void gellipse3points::draw_extras(GeoDrawContext& view) {
  if (is_defined() && visible() && (flags2 & gflag2::kFilled)) fill(view);
}

void gellipse3points::select_parts() {
  if (!is_selected()) return;
  // The points get a flag of their own, apart from direct selection; the hidden segments are left
  // out.
  for (gobject* p : {centre_object, first_axis_object, second_axis_object})
    if (p) p->flags1 |= gflag1::kSelectedThroughParts;
}

void gellipse3points::copy_geometry(gobject* other) {
  GeoConicShape s;
  // The shape is fetched here as well as in the base call because its points are needed below, and
  // an unsuitable object must change nothing.
  if (!geo_object_conic_shape(other, &s)) return;
  gellipse::copy_geometry(other);
  // The three points follow the copied conic.
  const GeoPoint places[3] = {s.p0, s.p1, s.p2};
  // The order must match places: centre with p0, first axis with p1, second with p2. A null entry
  // or an object of another class fails the cast and is passed over.
  gobject* points[3] = {centre_object, first_axis_object, second_axis_object};
  for (int i = 0; i < 3; ++i)
    if (gbasic_geomobj* p = dynamic_cast<gbasic_geomobj*>(points[i])) p->set_point(places[i]);
}

void gellipse3points::clear_link() {
  // A link left over from one duplication would make the next return the old copy, so the ellipse,
  // its points and its segments are all reset.
  link = nullptr;
  for (gobject* o : {centre_object, first_axis_object, second_axis_object, first_axis_segment, second_axis_segment})
    if (o) o->clear_link();
}

gellipse3points* gellipse3points::clone_on_points(gobject* centre, gobject* first_axis, gobject* second_axis) const {
  // Being virtual, this lets duplicate and make_image produce a derived class. The result belongs
  // to no document or list yet, and is null when memory is short.
  return new (std::nothrow) gellipse3points(centre, first_axis, second_axis);
}
