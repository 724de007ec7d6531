/*
 * Measures two selected objects against each other and turns a typed value or a chosen relation
 * into an object of the document. value() computes the present measure, value_text() formats it or
 * answers Yes or No, and create_object() builds the relation to store. For two lines value() also
 * notes in folded whether the angle shown is the supplement, so refresh_fold() must run before a
 * typed angle is converted. Two segments with a common end refine this to the angle at that
 * vertex. Two points can also show and edit the transform that maps one to the other.
 */
#include "firmware/geometry/ui/selection/geo_pair_selections.h"

#include <new>

#include "firmware/geometry/model/archive/cp_file.h"
#include "firmware/geometry/model/document/geo_doc_relations.h"
#include "firmware/geometry/model/document/geo_recompute.h"
#include "firmware/geometry/model/document/geometry_document.h"
#include "firmware/geometry/model/editor/geo_editor_state.h"
#include "firmware/geometry/model/editor/geo_redraw.h"
#include "firmware/geometry/model/gob_list.h"
#include "firmware/geometry/model/objects/ggraph.h"
#include "firmware/geometry/model/objects/gobject_factory.h"
#include "firmware/geometry/model/objects/lines/gline.h"
#include "firmware/geometry/model/objects/lines/gsegment.h"
#include "firmware/geometry/model/objects/lines/line_value.h"
#include "firmware/geometry/model/objects/relations/congruence.h"
#include "firmware/geometry/model/objects/relations/gangle_marks.h"
#include "firmware/geometry/model/objects/relations/image_relations.h"
#include "firmware/geometry/model/objects/relations/measured_relations.h"
#include "firmware/geometry/model/objects/transforms/gtransform.h"
#include "firmware/geometry/numerics/kernel/geo_conic.h"
#include "firmware/geometry/numerics/kernel/geo_distances.h"
#include "firmware/geometry/numerics/kernel/geo_point_ops.h"
#include "firmware/geometry/numerics/linalg/geo_linalg.h"
#include "firmware/geometry/numerics/number/geo_constants.h"
#include "firmware/geometry/numerics/number/geo_number.h"
#include "firmware/geometry/ui/selection/geo_angle_units.h"
#include "firmware/geometry/ui/selection/geo_selection_common.h"
#include "registry/error_codes.h"

namespace {
constexpr int32_t kTagImage = 40;
constexpr int32_t kTagPlainTransform = 21;

bool is_conic_tag(int32_t t) { return t == 2 || t == 3; }

// A circle or arc that has not degenerated into a line (which answers
// geometry kind 10).
bool proper_circle(const gobject* o) { return sel_is_circle_tag(o->class_tag()) && o->kind_code() != 10; }

// Packs a circle into the three numbers of a line record, centre x, centre y and radius, which is
// the form the distance routines take here.
GeoLine circle_record(const gobject* o) {
  const GeoCircle c = o->circle();
  return {c.centre.x, c.centre.y, c.radius};
}

BcdWork pi_in_doc_unit() { return geo_angle_to_doc_unit(kGeoPi); }

// The distance (kind 2) or, for the pair's relation kind, "Yes" when the
// distance is zero; empty for the other kinds.
void distance_text(SelectionText* out, const BcdWork& d, int32_t k, int32_t relation) {
  if (k == kKindLength) return sel_text_number(out, d);
  if (k == relation) return sel_text_yes_no(out, sel_within_tolerance(d));
  sel_text_empty(out);
}

const char* distance_label(int32_t k) { return k == kKindLength ? geo_kind_label::kDistance : geo_kind_label::kNone; }

// The stored flag words as the record carries them.
void write_flag(CPWriteFile& file, uint8_t flag) { file.write_u32(flag ? 1 : 0); }
uint8_t read_flag(CPReadFile& file) { return file.read_u32() != 0 ? 1 : 0; }

BcdWork segment_length(const gobject* s) {
  const gobject* p = s->segment_start();
  const gobject* q = s->segment_end();
  // A missing end gives length zero, which the angle measure of two lines then treats like a
  // segment without direction.
  if (!p || !q) return geo_num_zero();
  return geo_pt_distance_exact(q->point(), p->point());
}

// A point is held where it is while the solver places the rest.
void hold_point(GeometryDocument* doc, gobject* p) {
  // A pinned point needs no hold, and a null one is accepted so callers need not test for it.
  if (!p || (p->flags2 & gflag2::kPinned)) return;
  p->flags2 |= gflag2::kHeld;
  doc->store.changed = 1;
}

// The base store after the caller's preparation; the conflict path
// selects the new relation.
int32_t add_and_settle(GeometrySelection* s, GeometryDocument* doc, gobject* relation) {
  // The relation goes into the document before the update, because the update is what tells
  // whether the figure can satisfy it. Zero counts as stored; any other answer selects the
  // relation and reports it as not stored.
  geo_doc_add_object(doc, relation);
  if (geo_doc_update(&doc->store) == 0) return sel_result(s, 1, kGeoStoreDone);
  geo_doc_select_object(doc, relation);
  return sel_result(s, 0, kGeoStoreNotStored);
}
}  // namespace

// Finds a common end by identity, not by position: two different points at the same place do not
// count. Segments PQ and QR give v = Q, a = P and b = R, so a always belongs to the first segment
// and b to the second. If both ends are shared, the start of the first segment is taken.
bool segments_meet(const gobject* s1, const gobject* s2, gobject** v, gobject** a, gobject** b) {
  gobject* p1 = s1->segment_start();
  gobject* q1 = s1->segment_end();
  gobject* p2 = s2->segment_start();
  gobject* q2 = s2->segment_end();
  for (gobject* end : {p1, q1}) {
    // The null test comes first, otherwise two missing ends would pass for a common one.
    if (!end || (end != p2 && end != q2)) continue;
    *v = end;
    *a = end == p1 ? q1 : p1;
    *b = end == p2 ? q2 : p2;
    return *a && *b;
  }
  return false;
}

// Only the second orientation flag decides. An answer of 0 makes the angle measure negate its
// angle before bringing it into range.
int32_t geo_angle_sense(const gobject* l1, const gobject* l2) {
  bool a = false, b = false;
  gangle_orientation_flags(l1, l2, &a, &b);
  return b ? 0 : 1;
}

// The search has a direction: p must be the source and q the image, so swapping the points asks
// for a different transform. The transform itself is the first end of the matching relation.
gobject* geo_find_image_transform(gobject* p, gobject* q) {
  if (!p || !q || !p->relations) return nullptr;
  for (gobject* r : p->relations->members()) {
    if (r->class_tag() != kTagImage) continue;
    // p's own side is the source (direction 1); the twin ties the image.
    const gimage* image = static_cast<const gimage*>(r);
    if (image->direction == 1 && image->second_end == p && image->twin && image->twin->second_end == q)
      return image->first_end;
  }
  return nullptr;
}

// ---- two objects ------------------------------------------------------------------------------

void TwoEntityGeometrySelection::on_kind_changed() { geo_remembered_kind(menu_code()) = kind; }

uint16_t TwoEntityGeometrySelection::remembered_kind() { return geo_remembered_kind(menu_code()); }

gobject* TwoEntityGeometrySelection::entity(int32_t index) const {
  return index == 0 ? object_a : index == 1 ? object_b : nullptr;
}

bool TwoEntityGeometrySelection::entity_marked() {
  return (object_a && object_a->is_selected()) || (object_b && object_b->is_selected());
}

void TwoEntityGeometrySelection::write(CPWriteFile& file) {
  GeometrySelection::write(file);
  file.write_object(object_a);
  file.write_object(object_b);
}

void TwoEntityGeometrySelection::read(CPReadFile& file) {
  GeometrySelection::read(file);
  gobject** ends[2] = {&object_a, &object_b};
  for (int32_t i = 0; i < 2; ++i) {
    gobject* o = static_cast<gobject*>(file.read_object(geo_accepts_object));
    // An absent object is accepted, but one with the wrong tag marks the file as damaged and is
    // dropped. Later casts, such as those to gline, rely on this check.
    if (o && !takes(i, o->class_tag())) {
      file.set_error(kGeoReadDamaged);
      o = nullptr;
    }
    *ends[i] = o;
  }
}

bool TwoEntityGeometrySelection::both_defined() const { return sel_defined(object_a) && sel_defined(object_b); }

// Reads the typed value and, where the pair cannot have a negative distance, refuses one as out of
// domain. Zero passes. On false the caller must not use the value.
bool TwoEntityGeometrySelection::typed_distance(const char* text, bool negative_allowed, uint8_t* error, BcdWork* v) {
  if (!sel_read_value(this, text, v, error)) return false;
  if (!negative_allowed && geo_num_is_negative(*v)) return sel_refuse(ERR_OUT_OF_DOMAIN, error);
  return true;
}

// ---- a point and a line or circle ------------------------------------------------------------------

bool PointAndLinearGeometrySelection::takes(int32_t index, int32_t tag) const {
  return index == 0 ? tag == 7 : sel_is_line_tag(tag) || sel_is_circle_tag(tag);
}

void PointAndLinearGeometrySelection::value(BcdWork* out, int32_t) {
  *out = geo_num_zero();
  if (!both_defined()) return;
  const GeoPoint p = object_a->point();
  // A vector is measured through its line, as the rest of the line family.
  if (proper_circle(object_b))
    *out = geo_dist_point_circle(p, circle_record(object_b));
  else if (sel_is_line_tag(object_b->class_tag()) || sel_is_circle_tag(object_b->class_tag()))
    *out = geo_object_line_value(object_b, p);
  // The side on which the point lies is dropped: a measure of -2.5 is shown as 2.5.
  if (geo_num_is_negative(*out)) *out = geo_num_neg(*out);
}

void PointAndLinearGeometrySelection::value_text(SelectionText* out, int32_t k) {
  BcdWork d;
  value(&d, k);
  distance_text(out, d, k, kKindIncidence);
}

const char* PointAndLinearGeometrySelection::kind_label(int32_t k) { return distance_label(k); }

gobject* PointAndLinearGeometrySelection::create_object(uint8_t* error, const char* text) {
  if (!object_a || !object_b) return nullptr;
  // Every kind other than the distance puts the point on the object, and the text is not read for
  // it.
  if (kind != kKindLength) return new (std::nothrow) gincidence(object_a, object_b);
  BcdWork v;
  if (!typed_distance(text, false, error, &v)) return nullptr;
  return new (std::nothrow) gdistance(object_a, object_b, v);
}

void PointAndLinearGeometrySelection::remove_measurement(GeometryDocument* doc) {
  // A point that defines the object stays on it.
  if (object_b && !object_b->is_defining_point(object_a)) GeometrySelection::remove_measurement(doc);
}

gobject* PointAndLinearGeometrySelection::add_animation(GeometryDocument* doc) {
  if (!object_a || !object_b) return nullptr;
  const int32_t tag = object_b->class_tag();
  // A point that defines the line or segment cannot also run along it.
  if ((tag == 1 || tag == 10) && object_b->is_defining_point(object_a)) return nullptr;
  if (tag != 1 && tag != 4 && tag != 5 && tag != 10) return nullptr;
  // The old relation goes only after all refusals, so a refused animation leaves it in place. The
  // base method is called directly, which passes by the defining-point test of this class's own
  // remove_measurement().
  GeometrySelection::remove_measurement(doc);
  return new (std::nothrow) ganimation(object_a, object_b, geo_num_zero(), geo_num_zero(), kGeoOne);
}

// ---- a line and a circle --------------------------------------------------------------------------

bool LineAndCircleGeometrySelection::takes(int32_t index, int32_t tag) const {
  return index == 0 ? sel_is_line_tag(tag) : sel_is_circle_tag(tag);
}

// The sign is kept, unlike for a point: zero means that the line touches the circle, and
// create_object() accepts negative input to match.
void LineAndCircleGeometrySelection::value(BcdWork* out, int32_t) {
  *out = both_defined() ? geo_dist_circle_line(circle_record(object_b), object_a->params()) : geo_num_zero();
}

void LineAndCircleGeometrySelection::value_text(SelectionText* out, int32_t k) {
  BcdWork d;
  value(&d, k);
  distance_text(out, d, k, kKindTangency);
}

const char* LineAndCircleGeometrySelection::kind_label(int32_t k) { return distance_label(k); }

gobject* LineAndCircleGeometrySelection::create_object(uint8_t* error, const char* text) {
  if (!object_a || !object_b) return nullptr;
  if (kind == kKindTangency) return new (std::nothrow) gtangency(object_a, object_b);
  if (kind != kKindLength) return nullptr;
  BcdWork v;
  // A line that cuts the circle is at a negative distance.
  if (!typed_distance(text, true, error, &v)) return nullptr;
  return new (std::nothrow) gdistance(object_a, object_b, v);
}

// ---- two circles ---------------------------------------------------------------------------------------

bool CircleAndCircleGeometrySelection::takes(int32_t, int32_t tag) const { return sel_is_circle_tag(tag); }

void CircleAndCircleGeometrySelection::value(BcdWork* out, int32_t) {
  *out = geo_num_zero();
  if (!both_defined()) return;
  // value_text() reads this flag right after measuring, to tell whether a common centre can be
  // asked for at all.
  both_circles = 0;
  // A circle that has degenerated into a line is measured by its line parameters, so a pair may
  // end up as two circles, a circle and a line, or two lines.
  const bool a = proper_circle(object_a), b = proper_circle(object_b);
  if (a && b) {
    both_circles = 1;
    *out = geo_dist_circle_circle(circle_record(object_a), circle_record(object_b));
  } else if (a) {
    *out = geo_dist_circle_line(circle_record(object_a), object_b->params());
  } else if (b) {
    *out = geo_dist_circle_line(circle_record(object_b), object_a->params());
  } else {
    *out = geo_dist_line_line(object_a->params(), object_b->params());
  }
}

void CircleAndCircleGeometrySelection::value_text(SelectionText* out, int32_t k) {
  BcdWork d;
  // Needed for the concentric kind too, although the distance is not used there: the call
  // refreshes both_circles, which the test of the centres depends on.
  value(&d, k);
  if (k != kKindConcentric) return distance_text(out, d, k, kKindTangency);
  const bool same_centre =
      both_circles && object_a && object_b &&
      sel_within_tolerance(geo_pt_length(geo_pt_sub2(object_a->circle().centre, object_b->circle().centre)));
  sel_text_yes_no(out, same_centre);
}

const char* CircleAndCircleGeometrySelection::kind_label(int32_t k) { return distance_label(k); }

gobject* CircleAndCircleGeometrySelection::create_object(uint8_t* error, const char* text) {
  if (!object_a || !object_b) return nullptr;
  if (kind == kKindTangency) return new (std::nothrow) gtangency(object_a, object_b);
  if (kind == kKindConcentric) {
    gconcentric* c = new (std::nothrow) gconcentric(object_a, object_b);
    // The relation takes two degrees of freedom here.
    if (c) c->set_weight(2);
    return c;
  }
  if (kind != kKindLength) return nullptr;
  BcdWork v;
  if (!typed_distance(text, false, error, &v)) return nullptr;
  return new (std::nothrow) gdistance(object_a, object_b, v);
}

void CircleAndCircleGeometrySelection::write(CPWriteFile& file) {
  TwoEntityGeometrySelection::write(file);
  write_flag(file, both_circles);
}

// The flag is read after the two objects, in the order write() puts them.
void CircleAndCircleGeometrySelection::read(CPReadFile& file) {
  TwoEntityGeometrySelection::read(file);
  both_circles = read_flag(file);
}

// ---- two lines -----------------------------------------------------------------------------------------

bool LineAndLineGeometrySelection::takes(int32_t, int32_t tag) const { return sel_is_line_tag(tag); }

// The distance is shown without sign. The angle is worked out in radians, brought into the range
// from 0 to below pi, folded if asked for, and converted to the document's unit only at the end.
// As a side effect folded is set while acute_only is on, and create_object() depends on it.
void LineAndLineGeometrySelection::value(BcdWork* out, int32_t k) {
  *out = geo_num_zero();
  if (!both_defined()) return;
  if (k == kKindLength) {
    *out = geo_num_abs(geo_dist_line_line(object_a->params(), object_b->params()));
    return;
  }
  if (k != kKindAngle && k != kKindOtherAngle) return;
  for (const gobject* o : {object_a, object_b}) {
    // A segment of length zero has no direction, so its angle is an error and not a number. A
    // length that is not finite is left out of this test.
    if (o->class_tag() == 10 && geo_num_kind(segment_length(o)) == kGeoFinite &&
        geo_num_equal(segment_length(o), geo_num_zero())) {
      *out = geo_num_error(ERR_UNDEFINED);
      return;
    }
  }
  const GeoLine l1 = object_a->params(), l2 = object_b->params();
  BcdWork theta = geo_angle_at(GeoPoint{l2.a, l2.b}, GeoPoint{l1.a, l1.b});
  // The sense of the pair fixes the sign, and half turns then bring the angle into range: -30
  // degrees becomes 150, and 210 becomes 30.
  if (!geo_angle_sense(object_a, object_b)) theta = geo_num_neg(theta);
  while (geo_num_less(theta, geo_num_zero())) theta = geo_num_add2(theta, kGeoPi);
  while (geo_num_less(kGeoPi, theta)) theta = geo_num_sub2(theta, kGeoPi);
  // Parallel lines make 0, never pi.
  if (geo_num_equal(geo_num_sub2(theta, kGeoPi), geo_num_zero())) theta = geo_num_zero();
  if (acute_only) {
    // With 120 degrees between the lines, folded becomes 1 and 60 is shown; the other angle is
    // then 120 again. An angle of exactly 90 degrees is not folded.
    folded = geo_num_less(kGeoHalfPi, theta) ? 1 : 0;
    if (folded) theta = geo_num_sub2(kGeoPi, theta);
  }
  if (k == kKindOtherAngle) theta = geo_num_sub2(kGeoPi, theta);
  *out = geo_angle_to_doc_unit(theta);
}

void LineAndLineGeometrySelection::value_text(SelectionText* out, int32_t k) {
  if (k != kKindLength && k != kKindAngle && k != kKindOtherAngle) return sel_text_empty(out);
  BcdWork v;
  value(&v, k);
  sel_text_number(out, v);
}

const char* LineAndLineGeometrySelection::kind_label(int32_t k) {
  if (k == kKindLength) return geo_kind_label::kDistance;
  if (k == kKindAngle || k == kKindOtherAngle) return geo_kind_label::kAngle;
  return geo_kind_label::kNone;
}

// Builds the distance or angle relation for the typed value. An angle is typed in the document's
// unit and as shown, so it has to be reduced and unfolded before it is stored in radians.
gobject* LineAndLineGeometrySelection::create_object(uint8_t* error, const char* text) {
  if (!object_a || !object_b || !kind_is_numeric()) return nullptr;
  BcdWork v;
  if (!sel_read_value(this, text, &v, error)) return nullptr;
  if (kind == kKindLength) {
    // Lines that already meet at a point keep no distance.
    if (gline::common_point(static_cast<gline*>(object_a), static_cast<gline*>(object_b))) return nullptr;
    return new (std::nothrow) gdistance(object_a, object_b, v);
  }
  // folded may date from an earlier figure or kind, so it is worked out again before the typed
  // angle is converted.
  refresh_fold();
  const BcdWork full_turn = geo_num_from_int(360);
  const BcdWork magnitude = geo_num_abs(v);
  // The limit is tested on the number as typed, before any unit conversion. A full turn either way
  // passes and is stored as zero.
  if (geo_num_less(full_turn, magnitude)) return sel_refuse(ERR_OUT_OF_DOMAIN, error), nullptr;
  if (geo_num_equal(magnitude, full_turn)) v = geo_num_zero();
  // Past this point the angle is in radians, and half turns bring it to between -pi and pi: 270
  // degrees becomes 90, and -200 becomes -20.
  v = geo_angle_from_doc_unit(v);
  while (geo_num_less(kGeoPi, v)) v = geo_num_sub2(v, kGeoPi);
  while (geo_num_less(v, geo_num_neg(kGeoPi))) v = geo_num_add2(v, kGeoPi);
  // The figure keeps its shape: the stored angle is the one shown before
  // folding.
  if ((kind == kKindAngle) == (folded != 0)) v = geo_num_sub2(kGeoPi, v);
  return new (std::nothrow) gangle(object_a, object_b, v);
}

void LineAndLineGeometrySelection::refresh_fold() {
  BcdWork present;
  // Only the side effect on folded is wanted; the measure itself is thrown away.
  value(&present, kind);
}

void LineAndLineGeometrySelection::write(CPWriteFile& file) {
  TwoEntityGeometrySelection::write(file);
  write_flag(file, acute_only);
  write_flag(file, folded);
}

// The flags come back in the order they were written, acute_only before folded; swapping them
// would exchange their meanings without any error.
void LineAndLineGeometrySelection::read(CPReadFile& file) {
  TwoEntityGeometrySelection::read(file);
  acute_only = read_flag(file);
  folded = read_flag(file);
}

// ---- two segments ------------------------------------------------------------------------------------------

bool SegmentAndSegmentGeometrySelection::common_vertex(gobject** v, gobject** a, gobject** b) const {
  return object_a && object_b && segments_meet(object_a, object_b, v, a, b);
}

// Starts from the angle of the two lines and, where the segments share an end, picks between it
// and its supplement so that the result is the angle between the rays from that end. Errors and
// other kinds pass through unchanged.
void SegmentAndSegmentGeometrySelection::value(BcdWork* out, int32_t k) {
  LineAndLineGeometrySelection::value(out, k);
  gobject *v = nullptr, *a = nullptr, *b = nullptr;
  if ((k != kKindAngle && k != kKindOtherAngle) || geo_num_kind(*out) != kGeoFinite || !common_vertex(&v, &a, &b))
    return;
  const GeoPoint at = v->point();
  const BcdWork d = geo_pt_dot(geo_pt_sub(a->point(), at), geo_pt_sub(b->point(), at));
  // The angle from the base class is already in the document's unit, so the right angle and the
  // straight angle it is compared with must be converted too.
  const BcdWork h = geo_angle_to_doc_unit(kGeoHalfPi), p = pi_in_doc_unit();
  const BcdWork theta = *out;
  bool supplement;
  // The dot product tells whether the rays open by more than a right angle. For rays 120 degrees
  // apart it is negative: a line angle of 60 is below 90 and becomes 120, while the other angle of
  // 120 becomes 60.
  if (!geo_num_is_negative(d))
    supplement = k == kKindAngle ? geo_num_less(h, theta) : geo_num_less_equal(theta, h);
  else
    supplement = k == kKindAngle ? geo_num_less(theta, h) : geo_num_less_equal(h, theta);
  if (supplement) *out = geo_num_sub2(p, theta);
}

void SegmentAndSegmentGeometrySelection::refresh_fold() {
  gobject *v = nullptr, *a = nullptr, *b = nullptr;
  if (!common_vertex(&v, &a, &b) || !both_defined()) return LineAndLineGeometrySelection::refresh_fold();
  // The angle shown is the one at the vertex: the lines' folded angle, or
  // its supplement when the ray from the second segment turns to the
  // first against the sense of the pair (counted by the rays, so a right
  // angle is no tie).
  const GeoPoint at = v->point();
  // With the second ray along (1, 0) and the first along (0, 1) the cross product is 1, so this is
  // true; a pair sense of 1 then leaves folded at 0.
  const bool turns_left =
      geo_num_less(geo_num_zero(), geo_pt_cross(geo_pt_sub(b->point(), at), geo_pt_sub(a->point(), at)));
  folded = (geo_angle_sense(object_a, object_b) != 0) == turns_left ? 0 : 1;
}

void SegmentAndSegmentGeometrySelection::value_text(SelectionText* out, int32_t k) {
  if (k != kKindCongruence) return LineAndLineGeometrySelection::value_text(out, k);
  if (!object_a || !object_b) return sel_text_empty(out);
  // Congruence is judged by the present lengths within tolerance, whether or not a relation has
  // been stored.
  sel_text_yes_no(out, sel_within_tolerance(geo_num_sub2(segment_length(object_a), segment_length(object_b))));
}

// A congruence takes no text and is added at once. An angle at a common vertex is stored with the
// vertex held, and tried a second time with all three points held if an end became undefined.
// Everything else goes to the base class.
int32_t SegmentAndSegmentGeometrySelection::store_measurement(GeometryDocument* doc, const char* text) {
  if (!doc || !object_a || !object_b) return kGeoStoreNotStored;
  if (kind == kKindCongruence) {
    gcongruence* c = geo_make_congruence(object_a, object_b);
    if (!c) return kGeoStoreNotStored;
    return add_and_settle(this, doc, c);
  }
  gobject *v = nullptr, *a = nullptr, *b = nullptr;
  if ((kind != kKindAngle && kind != kKindOtherAngle) || !common_vertex(&v, &a, &b))
    return GeometrySelection::store_measurement(doc, text);
  hold_point(doc, v);
  const int32_t result = GeometrySelection::store_measurement(doc, text);
  // A successful store is not enough: the angle may be met while an end of a segment has no place
  // any more.
  if (result != kGeoStoreDone || (sel_defined(a) && sel_defined(b))) return result;
  // The solver swung an end away: back one step, and again with both
  // other ends held where they are.
  geo_doc_undo(doc);
  // The lists are rebuilt after the step back and before the points are used again. The same three
  // pointers serve on, so this relies on the undo keeping those objects alive. The vertex is held
  // again along with the ends.
  geo_doc_rebuild_lists(doc);
  hold_point(doc, a);
  hold_point(doc, b);
  hold_point(doc, v);
  const int32_t again = GeometrySelection::store_measurement(doc, text);
  if (again != kGeoStoreDone || (sel_defined(a) && sel_defined(b))) return again;
  // Still an end the figure cannot place: the angle goes again and the
  // figure stays as it was, instead of keeping an undefined point.
  gobject* made = create_object(nullptr, nullptr);
  if (gobject* found = made ? geo_doc_find_same_relation(&doc->store, made) : nullptr)
    geo_doc_remove_object(&doc->store, found);
  delete made;
  // The figure has to be solved once more without the angle, so that the ends can be placed again.
  doc->store.changed = 1;
  geo_doc_update(&doc->store);
  return sel_result(this, 0, kGeoStoreNotStored);
}

void SegmentAndSegmentGeometrySelection::remove_measurement(GeometryDocument* doc) {
  if (kind != kKindCongruence) return GeometrySelection::remove_measurement(doc);
  if (gobject* c = doc ? geo_doc_find_congruence(&doc->store, object_a, object_b) : nullptr)
    geo_doc_mark_related(&doc->store, c);
  stored = 0;
}

bool SegmentAndSegmentGeometrySelection::exists(GeometryDocument* doc) {
  if (kind != kKindCongruence) return GeometrySelection::exists(doc);
  // The answer is also kept in stored, so asking refreshes what the selection knows about the
  // document.
  stored = doc && geo_doc_find_congruence(&doc->store, object_a, object_b) ? 1 : 0;
  return stored != 0;
}

// ---- two points --------------------------------------------------------------------------------------------

void PointAndPointGeometrySelection::value(BcdWork* out, int32_t) {
  *out = both_defined() ? geo_pt_distance_exact(object_b->point(), object_a->point()) : geo_num_zero();
}

void PointAndPointGeometrySelection::value_text(SelectionText* out, int32_t k) {
  BcdWork v;
  if (k == kKindLength) {
    value(&v, k);
    return sel_text_number(out, v);
  }
  // Rotation angle and dilation factor belong to the transform that takes the first point to the
  // second. Without one, or with a transform that is not central, the text is empty. The rotation
  // is kept in radians, the factor as it is.
  const gobject* t = geo_find_image_transform(object_a, object_b);
  const gcentral_transform* central = dynamic_cast<const gcentral_transform*>(t);
  if (!central || (k != kKindRotationAngle && k != kKindDilationFactor)) return sel_text_empty(out);
  sel_text_number(out, k == kKindRotationAngle ? geo_angle_to_doc_unit(central->amount) : central->amount);
}

const char* PointAndPointGeometrySelection::kind_label(int32_t k) { return distance_label(k); }

gobject* PointAndPointGeometrySelection::create_object(uint8_t* error, const char* text) {
  if (!object_a || !object_b || kind != kKindLength) return nullptr;
  BcdWork v;
  if (!sel_read_value(this, text, &v, error)) return nullptr;
  return new (std::nothrow) gdistance(object_a, object_b, v);
}

int32_t PointAndPointGeometrySelection::store_measurement(GeometryDocument* doc, const char* text) {
  // The other kinds create or change a relation; these two edit the amount of an existing
  // transform in place.
  if (kind != kKindRotationAngle && kind != kKindDilationFactor) return GeometrySelection::store_measurement(doc, text);
  BcdWork v = geo_eval_input(text ? text : "");
  if (const uint16_t code = geo_num_note_error(v)) return sel_refuse(code, nullptr), kGeoStoreRejected;
  // The limits apply to the size and not to the sign. A rotation may be up to 360 as typed, before
  // conversion, and a factor must lie between 0.1 and 10 inclusive: -2 passes, 0.05 and 0 are
  // refused.
  const BcdWork magnitude = geo_num_abs(v);
  if (kind == kKindRotationAngle) {
    if (geo_num_less(geo_num_from_int(360), magnitude))
      return sel_refuse(ERR_OUT_OF_DOMAIN, nullptr), kGeoStoreRejected;
    v = geo_angle_from_doc_unit(v);
  } else if (geo_num_less(magnitude, geo_eval_input("0.1")) || geo_num_less(geo_eval_input("10"), magnitude)) {
    return sel_refuse(ERR_OUT_OF_DOMAIN, nullptr), kGeoStoreRejected;
  }
  if (!value_acceptable(v)) return kGeoStoreRejected;
  gcentral_transform* t = dynamic_cast<gcentral_transform*>(geo_find_image_transform(object_a, object_b));
  if (!t || !doc) return kGeoStoreNotStored;
  t->amount = v;
  // The map has to follow the new amount before the document update moves the images by it.
  t->rebuild();
  doc->store.changed = 1;
  geo_doc_update(&doc->store);
  return kGeoStoreDone;
}

// Treats the kind as a command and not as a measure. For any other kind it does nothing and
// returns false.
bool PointAndPointGeometrySelection::apply_kind_action(GeoEditorState* editor) {
  if (kind != kKindTransformAction) return false;
  GeometryDocument* doc = editor ? editor->document : nullptr;
  gtransform* t = dynamic_cast<gtransform*>(geo_find_image_transform(object_a, object_b));
  if (t && doc && t->class_tag() == kTagPlainTransform) {
    // The transform is anchored again from its own copy of the map.
    const GeoTransform copy = t->current;
    geo_store_set_undo_point(&doc->store);
    t->current = copy;
    t->flags1 |= 1u << 2;
    t->flags0 |= 1u << 0;
    doc->store.changed = 1;
    geo_doc_update(&doc->store);
    geo_redraw(editor);
  }
  // The box returns to the distance even when no transform was found, so the command does not stay
  // chosen as the kind.
  set_kind(kKindLength);
  if (editor) geo_editor_selection_mode(editor);
  return true;
}

// ---- a line and a conic ----------------------------------------------------------------------------------------

bool LineAndConicGeometrySelection::takes(int32_t index, int32_t tag) const {
  return index == 0 ? sel_is_line_tag(tag) : is_conic_tag(tag);
}

void LineAndConicGeometrySelection::value_text(SelectionText* out, int32_t k) {
  GeoConicShape shape;
  // An object that yields no conic shape cannot be tested for tangency, so the text is empty and
  // not No.
  if (k != kKindTangency || !object_a || !object_b || !object_b->conic_shape(&shape)) return sel_text_empty(out);
  sel_text_yes_no(out, geo_conic_line_is_tangent(shape, object_a->params()) != 0);
}

gobject* LineAndConicGeometrySelection::create_object(uint8_t*, const char*) {
  if (!object_a || !object_b || kind != kKindTangency) return nullptr;
  return new (std::nothrow) gellipse_tangency(object_a, object_b);
}

// ---- a point and a curve -------------------------------------------------------------------------------------------

bool PointAndCurveGeometrySelection::takes(int32_t index, int32_t tag) const {
  return index == 0 ? tag == 7 : is_conic_tag(tag) || tag == 17 || tag == 18;
}

void PointAndCurveGeometrySelection::value_text(SelectionText* out, int32_t k) {
  if (k != kKindIncidence || !object_a || !object_b) return sel_text_empty(out);
  const GeoPoint p = object_a->point();
  BcdWork t;
  const GeoPoint nearest = object_b->nearest_point(p, &t);
  // A stored relation answers Yes without looking at the distance; otherwise the point must lie
  // within tolerance of its nearest point on the curve.
  sel_text_yes_no(out, stored == 1 || sel_within_tolerance(geo_pt_length(geo_pt_sub2(p, nearest))));
}

gobject* PointAndCurveGeometrySelection::create_object(uint8_t* error, const char*) {
  if (error) *error = 0;
  if (!object_a || !object_b) return nullptr;
  return new (std::nothrow) gon_curve(object_a, object_b);
}

void PointAndCurveGeometrySelection::remove_measurement(GeometryDocument* doc) {
  // A point that defines the curve stays on it, so there is nothing to remove.
  if (object_b && !object_b->is_defining_point(object_a)) GeometrySelection::remove_measurement(doc);
}

gobject* PointAndCurveGeometrySelection::add_animation(GeometryDocument* doc) {
  if (!object_a || !object_b || object_b->class_tag() == 18) return nullptr;
  // A graph is run over its x range, every other curve over its parameter.
  GeoRange over{geo_num_zero(), kGeoOne};
  if (object_b->class_tag() == 17) {
    const GeoGraph* graph = static_cast<const ggraph*>(object_b)->graph;
    // Without its graph there is no x range to run over. This returns before the existing relation
    // is removed.
    if (!graph) return nullptr;
    over = graph->x_range();
  }
  GeometrySelection::remove_measurement(doc);
  return new (std::nothrow) ganimation(object_a, object_b, geo_num_zero(), over.low, over.high);
}
