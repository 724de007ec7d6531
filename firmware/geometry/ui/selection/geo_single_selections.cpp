/*
 * Gives each kind of measurement on a single selected object its value, its text and its way of
 * being fixed. Values are computed afresh from the object, while typed text is either written into
 * the object itself or turned into a new relation by create_object. Point coordinates and circle
 * radii are written directly, flagged as fixed, and undone if the figure cannot be recomputed.
 * Segments and vectors build on the line class and pass on the kinds they do not treat themselves.
 * The fixed state lives in flags on the object, which exists copies into the selection's stored
 * field.
 */
#include "firmware/geometry/ui/selection/geo_single_selections.h"

#include <cstring>
#include <new>

#include "firmware/geometry/model/archive/cp_file.h"
#include "firmware/geometry/model/document/geo_object_store.h"
#include "firmware/geometry/model/document/geo_recompute.h"
#include "firmware/geometry/model/document/geometry_document.h"
#include "firmware/geometry/model/objects/arcs/garc.h"
#include "firmware/geometry/model/objects/conics/gellipse.h"
#include "firmware/geometry/model/objects/gbasic_geomobj.h"
#include "firmware/geometry/model/objects/gobject_factory.h"
#include "firmware/geometry/model/objects/lines/gsegment.h"
#include "firmware/geometry/model/objects/relations/measured_relations.h"
#include "firmware/geometry/numerics/kernel/geo_conic.h"
#include "firmware/geometry/numerics/kernel/geo_distances.h"
#include "firmware/geometry/numerics/kernel/geo_equation_text.h"
#include "firmware/geometry/numerics/kernel/geo_point_ops.h"
#include "firmware/geometry/numerics/number/geo_constants.h"
#include "firmware/geometry/numerics/number/geo_number.h"
#include "firmware/geometry/ui/selection/geo_angle_units.h"
#include "firmware/geometry/ui/selection/geo_point_text.h"
#include "firmware/geometry/ui/selection/geo_selection_common.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "registry/error_codes.h"

namespace {
constexpr uint8_t kNegativeSign = 0x87;
constexpr char kInfinity[] = "\x7F\x53";

// The pin is the lasting record that coordinates or an equation are fixed: exists reads it and
// remove_measurement clears it.
bool pinned(const gobject* o) { return o->flags2 & gflag2::kPinned; }
void set_pinned(gobject* o, bool on) {
  o->flags2 = static_cast<uint16_t>(on ? o->flags2 | gflag2::kPinned : o->flags2 & ~gflag2::kPinned);
}
// One flag serves radius, area and circumference, since fixing any of them on a circle comes down
// to fixing its radius.
bool radius_fixed(const gobject* o) { return o->flags1 & gflag1::kFixedSize; }
void set_radius_fixed(gobject* o, bool on) {
  o->flags1 = static_cast<uint16_t>(on ? o->flags1 | gflag1::kFixedSize : o->flags1 & ~gflag1::kFixedSize);
}

BcdWork two_pi() { return geo_num_add(kGeoPi, kGeoPi); }

// The direction (b, -a) of a line-like object's carrier.
GeoPoint direction_of(const gobject* o) {
  const GeoLine l = o->params();
  return {l.b, geo_num_neg(l.a)};
}

// The way the object runs now: from its first point to its second for a
// segment, ray or vector, else its carrier's direction.
GeoPoint present_direction(const gobject* o) {
  // Both ends must exist; an object with only one of them, or none, falls back on its carrier,
  // whose direction may be opposite to the way it was drawn.
  const gobject *from = o->segment_start(), *to = o->segment_end();
  return from && to ? geo_pt_sub(to->point(), from->point()) : direction_of(o);
}

// The rebuild and recomputation after a fixed coordinate or radius
// changed; true when the figure holds it.
bool figure_holds(GeometryDocument* doc) {
  // The change must be flagged before the update runs. When this returns false the caller puts the
  // old values back and sets the flag again, because the last update worked on the rejected ones.
  doc->store.changed = 1;
  return geo_doc_update(&doc->store) == 0;
}

// An unchecked cast: the object must really be a gsegment, which includes vectors here. Null stays
// null, so callers test the result.
gsegment* as_segment(gobject* o) { return static_cast<gsegment*>(o); }

// Returns the state it records, so that an exists method can update the field and answer in one
// statement.
bool set_stored(GeometrySelection* s, bool on) {
  s->stored = on ? 1 : 0;
  return on;
}

// What lines and conics do for their equation (not stored; the pin is
// what holds it) and their name (shown once renamed); the other kinds go
// through the relation the class creates.
int32_t equation_or_name_store(GeometrySelection* s, GeometryDocument* doc, const char* text) {
  if (s->kind == kKindEquation) return sel_result(s, 0, kGeoStoreNotStored);
  // The qualified name calls the base version directly. A plain virtual call would land in the
  // line or ellipse override, which calls this function again without end. The two helpers below
  // do the same for the same reason.
  if (s->kind != kKindName) return s->GeometrySelection::store_measurement(doc, text);
  sel_rename(s->object_a, text, true);
  return sel_result(s, 1, kGeoStoreDone);
}

void equation_remove(GeometrySelection* s, GeometryDocument* doc) {
  if (s->kind != kKindEquation) return s->GeometrySelection::remove_measurement(doc);
  // Clearing the pin is all it takes to release an equation, as no relation was created for it.
  if (s->object_a) set_pinned(s->object_a, false);
  s->stored = 0;
}

bool equation_exists(GeometrySelection* s, GeometryDocument* doc) {
  // A name is never reported as a stored measurement, even after a rename.
  if (s->kind == kKindName) return set_stored(s, false);
  if (s->kind != kKindEquation) return s->GeometrySelection::exists(doc);
  return set_stored(s, s->object_a && pinned(s->object_a));
}
}  // namespace

// ---- one object -------------------------------------------------------------------------

void SingleEntityGeometrySelection::on_kind_changed() { geo_remembered_kind(menu_code()) = kind; }

// The slot is keyed by menu code, so selections with the same menu share it: a kind chosen on one
// object is the kind that geo_selection_make opens on for the next.
uint16_t SingleEntityGeometrySelection::remembered_kind() { return geo_remembered_kind(menu_code()); }

bool SingleEntityGeometrySelection::entity_marked() { return object_a && object_a->is_selected(); }

void SingleEntityGeometrySelection::write(CPWriteFile& file) {
  GeometrySelection::write(file);
  // The base part goes first and the object after it; read must follow the same order.
  file.write_object(object_a);
}

void SingleEntityGeometrySelection::read(CPReadFile& file) {
  GeometrySelection::read(file);
  object_a = static_cast<gobject*>(file.read_object(geo_accepts_object));
  // The file may hold an object of a class this selection does not handle. It is dropped and the
  // file marked as damaged, since later methods cast object_a on the strength of its class.
  if (object_a && !takes(object_a->class_tag())) {
    file.set_error(kGeoReadDamaged);
    object_a = nullptr;
  }
}

// ---- points -------------------------------------------------------------------------------

void PointGeometrySelection::position(GeoPoint* out) {
  *out = object_a ? object_a->point() : GeoPoint{geo_num_zero(), geo_num_zero()};
}

void PointGeometrySelection::value_text(SelectionText* out, int32_t k) {
  // Every kind except the name shows the coordinates, and with no object that pair is (0, 0).
  if (k == kKindName) return sel_text_name(out, object_a);
  GeoPoint p;
  position(&p);
  sel_text_pair(out, p);
}

// A typed position is tried out on the point itself: parse, remember the old place, move and pin,
// then recompute. If the figure does not hold, the old place comes back and the pin is removed.
int32_t PointGeometrySelection::store_measurement(GeometryDocument* doc, const char* text) {
  if (kind == kKindName) {
    sel_rename(object_a, text, false);
    return sel_result(this, 1, kGeoStoreDone);
  }
  gbasic_geomobj* point = dynamic_cast<gbasic_geomobj*>(object_a);
  if (!point || !doc) return kGeoStoreNotStored;
  // A pinned point keeps its coordinates and the new text is not even read; the pin has to be
  // removed before another position can be typed.
  if (pinned(point)) return sel_result(this, 1, kGeoStoreNotStored);
  GeoPoint typed;
  // Unreadable text is turned away before the point has been touched, so there is nothing to undo.
  if (!geo_parse_point_text(text, &typed)) return sel_result(this, 0, kGeoStoreRejected);
  // Taken before set_params overwrites it, as the rollback below has no other source for the old
  // position.
  const GeoPoint old = point->point();
  GeoParams3 block{kGeoParamsPoint, typed.x, typed.y, geo_num_zero()};
  point->set_params(block);
  // Pins the point and clears kHeld in one assignment, before the recomputation, so that the
  // update already sees the point as fixed.
  point->flags2 = static_cast<uint16_t>((point->flags2 | gflag2::kPinned) & ~gflag2::kHeld);
  if (figure_holds(doc)) {
    // Once accepted, the new place also becomes the previous one, so the two no longer differ.
    point->previous = point->current;
    return sel_result(this, 1, kGeoStoreDone);
  }
  block = {kGeoParamsPoint, old.x, old.y, geo_num_zero()};
  point->set_params(block);
  set_pinned(point, false);
  doc->store.changed = 1;
  return sel_result(this, 0, kGeoStoreNotStored);
}

void PointGeometrySelection::remove_measurement(GeometryDocument*) {
  // With the name on show the pin stays, because removing a name must not free the coordinates.
  if (kind != kKindName && object_a) set_pinned(object_a, false);
  stored = 0;
}

bool PointGeometrySelection::exists(GeometryDocument*) {
  return set_stored(this, kind != kKindName && object_a && pinned(object_a));
}

// ---- lines and rays --------------------------------------------------------------------------

void LineGeometrySelection::slope_value(BcdWork* out) {
  // The caller must have an object. slope_text handles a zero d.x itself and calls this only when
  // the division has a value.
  const GeoPoint d = direction_of(object_a);
  *out = geo_num_div(d.y, d.x);
}

void LineGeometrySelection::slope_text(SelectionText* out) {
  const GeoPoint d = direction_of(object_a);
  if (!geo_num_is_zero(d.x)) {
    BcdWork v;
    slope_value(&v);
    return sel_text_number(out, v);
  }
  // A vertical line: the infinity character, signed when it points down.
  char text[4] = {};
  // The line x = 3 with a = 1 and b = 0 has the direction (0, -1) and gets the sign; with a = -1
  // it points up and gets none. Sign, two-byte symbol and terminator fill the four bytes exactly,
  // and the zeroed buffer lets str_cat append in both cases.
  if (geo_num_is_negative(d.y)) text[0] = static_cast<char>(kNegativeSign);
  str_cat(text, kInfinity);
  sel_text_plain(out, text, sizeof text);
}

void LineGeometrySelection::value(BcdWork* out, int32_t k) {
  *out = geo_num_zero();
  if (!sel_defined(object_a)) return;
  // Measured on the carrier, not on end points; the segment class overrides this to follow its own
  // start and end.
  if (k == kKindDirection) *out = geo_angle_to_doc_unit(geo_vec_angle(direction_of(object_a)));
  if (k == kKindSlope) slope_value(out);
}

void LineGeometrySelection::value_text(SelectionText* out, int32_t k) {
  if (!object_a) return sel_text_empty(out);
  if (k == kKindName) return sel_text_name(out, object_a);
  if (k == kKindSlope) return slope_text(out);
  if (k == kKindDirection) {
    BcdWork v;
    value(&v, k);
    return sel_text_number(out, v);
  }
  // Any kind not caught above is shown as the equation, so a subclass must deal with its extra
  // kinds before calling this.
  char equation[kGeoEquationTextSize];
  sel_text_plain(out, geo_line_equation_text(object_a->params(), equation, sizeof equation), sizeof equation);
}

const char* LineGeometrySelection::kind_label(int32_t k) {
  switch (k) {
    case kKindDirection:
      return geo_kind_label::kDirection;
    case kKindEquation:
      return geo_kind_label::kEquation;
    case kKindSlope:
      return geo_kind_label::kSlope;
    default:
      return geo_kind_label::kNone;
  }
}

// Only direction and slope lead to a relation here. Null can mean no object, another kind,
// unreadable text or no memory.
gobject* LineGeometrySelection::create_object(uint8_t* error, const char* text) {
  if (!object_a) return nullptr;
  if (kind == kKindDirection) {
    BcdWork angle;
    if (!sel_read_value(this, text, &angle, error)) return nullptr;
    // The typed angle is in the document's unit and must be converted before the cosine and sine
    // are taken. In degrees, 90 becomes a quarter turn and the direction (0, 1).
    angle = geo_angle_from_doc_unit(angle);
    return new (std::nothrow) gdirection(object_a, GeoPoint{geo_num_cos(angle), geo_num_sin(angle)});
  }
  if (kind != kKindSlope) return nullptr;
  // Without typed text the relation is created with the direction (1, 0).
  GeoPoint d{kGeoOne, geo_num_zero()};
  if (text) {
    // A vertical slope has no finite m to put in (1, m), so its spellings are compared before the
    // text is read as a number. The two signed forms differ only in their first byte and both mean
    // straight down.
    const char up[] = "\x7F\x53", down_minus[] = "\x99\x7F\x53", down_negative[] = "\x87\x7F\x53";
    // The typed text is calculator text.
    if (!str_compare(text, up)) {
      d = {geo_num_zero(), kGeoOne};
    } else if (!str_compare(text, down_minus) || !str_compare(text, down_negative)) {
      d = {geo_num_zero(), kGeoMinusOne};
    } else {
      BcdWork m;
      if (!sel_read_value(this, text, &m, error)) return nullptr;
      // Slope m is one step right and m up; the vector is then reduced to unit length.
      d = {kGeoOne, m};
      geo_pt_unit(&d);
      // A slope names two opposite directions: the one on the object's
      // present side, so that a typed slope turns it without reversing it.
      if (geo_num_less(geo_pt_dot(d, present_direction(object_a)), geo_num_zero())) d = geo_pt_neg(d);
    }
  }
  return new (std::nothrow) gdirection(object_a, d);
}

int32_t LineGeometrySelection::store_measurement(GeometryDocument* doc, const char* text) {
  return equation_or_name_store(this, doc, text);
}

void LineGeometrySelection::remove_measurement(GeometryDocument* doc) { equation_remove(this, doc); }

bool LineGeometrySelection::exists(GeometryDocument* doc) { return equation_exists(this, doc); }

// ---- segments -------------------------------------------------------------------------------

void SegmentGeometrySelection::value(BcdWork* out, int32_t k) {
  *out = geo_num_zero();
  gsegment* s = as_segment(object_a);
  // Both end points are needed for every kind here; if one is absent the value stays zero.
  if (!sel_defined(s) || !s->start || !s->end) return;
  const GeoPoint p = s->start->point(), q = s->end->point();
  if (k == kKindLength) {
    *out = geo_pt_distance_exact(q, p);
  } else if (k == kKindDirection) {
    GeoPoint u = geo_pt_sub(q, p);
    geo_pt_unit(&u);
    BcdWork angle = geo_num_angle_of(u.x, u.y);
    // Brings the angle into the range from 0 up to a full turn. A segment pointing straight down
    // gives -pi/2, which becomes 3pi/2, or 270 in degrees.
    if (geo_num_is_negative(angle)) angle = geo_num_add(angle, two_pi());
    *out = geo_angle_to_doc_unit(angle);
  } else if (k == kKindSlope) {
    slope_value(out);
  }
}

void SegmentGeometrySelection::value_text(SelectionText* out, int32_t k) {
  // Length has to be caught here, since the line version does not know it and would print the
  // equation instead.
  if (k == kKindLength || k == kKindDirection) {
    BcdWork v;
    value(&v, k);
    return sel_text_number(out, v);
  }
  LineGeometrySelection::value_text(out, k);
}

const char* SegmentGeometrySelection::kind_label(int32_t k) {
  if (k == kKindLength) return geo_kind_label::kLength;
  if (k == kKindExpressionValue) return geo_kind_label::kEquation;
  return LineGeometrySelection::kind_label(k);
}

gobject* SegmentGeometrySelection::create_object(uint8_t* error, const char* text) {
  // Direction and slope are left to the line version, which ties the object itself; a length ties
  // its two end points.
  if (kind != kKindLength) return LineGeometrySelection::create_object(error, text);
  gsegment* s = as_segment(object_a);
  if (!s || !s->start || !s->end) return nullptr;
  BcdWork length;
  if (!sel_read_value(this, text, &length, error)) return nullptr;
  // Only negative lengths are refused at this step; zero goes through. The comma reports the error
  // first and then returns null.
  if (geo_num_is_negative(length)) return sel_refuse(ERR_OUT_OF_DOMAIN, error), nullptr;
  return new (std::nothrow) gdistance(s->start, s->end, length);
}

// ---- vectors ---------------------------------------------------------------------------------

void VectorGeometrySelection::position(GeoPoint* out) {
  *out = object_a ? object_a->vector() : GeoPoint{geo_num_zero(), geo_num_zero()};
}

void VectorGeometrySelection::value_text(SelectionText* out, int32_t k) {
  // For a vector the equation kind means its components, shown as a pair; the remaining kinds read
  // as they do for a segment.
  if (k != kKindEquation) return SegmentGeometrySelection::value_text(out, k);
  GeoPoint v;
  position(&v);
  sel_text_pair(out, v);
}

gobject* VectorGeometrySelection::create_object(uint8_t* error, const char* text) {
  if (kind != kKindEquation) return SegmentGeometrySelection::create_object(error, text);
  gsegment* s = as_segment(object_a);
  if (!s || !s->start || !s->end) return nullptr;
  GeoPoint components{geo_num_zero(), geo_num_zero()};
  // Without text the components stay (0, 0). Text that does not parse as a pair sets the error
  // flag, and no relation is made.
  if (text && !geo_parse_point_text(text, &components)) {
    if (error) *error = 1;
    return nullptr;
  }
  return new (std::nothrow) gvector_difference(s->start, s->end, components);
}

int32_t VectorGeometrySelection::store_measurement(GeometryDocument* doc, const char* text) {
  // Goes to GeometrySelection and not to the line version, which declines to store an equation. A
  // vector's components are held by a relation from create_object, not by a pin.
  if (kind != kKindName) return GeometrySelection::store_measurement(doc, text);
  sel_rename(object_a, text, true);
  return sel_result(this, 1, kGeoStoreDone);
}

bool VectorGeometrySelection::exists(GeometryDocument* doc) {
  if (kind == kKindName) return set_stored(this, false);
  // Skips the line version here too, as that one would look for a pin on the equation kind.
  return GeometrySelection::exists(doc);
}

// ---- circles and arcs ---------------------------------------------------------------------------

bool CircleGeometrySelection::is_arc() const { return object_a && object_a->class_tag() == 1; }

BcdWork CircleGeometrySelection::turn_fraction() const {
  if (!is_arc()) return kGeoOne;
  BcdWork a1, a2;
  geo_angle_arc_span(*static_cast<const garc*>(object_a), &a1, &a2);
  // The share of a full turn that the arc covers: a span of pi/2 gives 0.25, while a whole circle
  // returns 1 above. Area and length are scaled by it, and typed_radius divides by it.
  return geo_num_div(geo_num_sub(a2, a1), two_pi());
}

void CircleGeometrySelection::value(BcdWork* out, int32_t k) {
  *out = geo_num_zero();
  if (!sel_defined(object_a)) return;
  const BcdWork r = object_a->circle().radius;
  if (k == kKindRadius) *out = r;
  // For an arc this is the sector's area. A quarter arc of radius 4 has 16 pi x 0.25, about 12.57,
  // and its length on the next line is 8 pi x 0.25, about 6.28.
  if (k == kKindArea) *out = geo_num_mul(geo_num_mul(geo_num_mul(kGeoPi, r), r), turn_fraction());
  if (k == kKindCircumference) *out = geo_num_mul(geo_num_mul(two_pi(), r), turn_fraction());
}

void CircleGeometrySelection::value_text(SelectionText* out, int32_t k) {
  if (!object_a) return sel_text_empty(out);
  if (k == kKindName) return sel_text_name(out, object_a);
  // A range test on the kind codes: the area is shown as a number only as long as its code lies
  // between those of radius and circumference.
  if (k >= kKindRadius && k <= kKindCircumference) {
    BcdWork v;
    value(&v, k);
    return sel_text_number(out, v);
  }
  const GeoCircle c = object_a->circle();
  char equation[kGeoEquationTextSize];
  // GeoLine serves here merely as a holder of three numbers, centre x, centre y and radius, in the
  // order the text routine takes them.
  const GeoLine circle{c.centre.x, c.centre.y, c.radius};
  sel_text_plain(out, geo_circle_equation_text(circle, equation, sizeof equation), sizeof equation);
}

const char* CircleGeometrySelection::kind_label(int32_t k) {
  switch (k) {
    case kKindRadius:
      return geo_kind_label::kRadius;
    case kKindArea:
      return geo_kind_label::kArea;
    case kKindCircumference:
      return geo_kind_label::kCircumference;
    default:
      return geo_kind_label::kNone;
  }
}

// Turns typed text into a radius for the current kind. It reports its own errors and writes radius
// only on success, so callers can keep their old value in the same variable.
bool CircleGeometrySelection::typed_radius(const char* text, BcdWork* radius) {
  const BcdWork v = geo_eval_input(text ? text : "");
  if (geo_num_kind(v) != kGeoFinite) {
    geo_num_note_error(v);
    // The error position is copied over so that the selection can point at the faulty place in the
    // typed text.
    geo_selection_error_pos = geo_input_error_pos;
    return sel_refuse(ERR_SYNTAX, nullptr);
  }
  // The value must be above zero, not below the zero tolerance, and pass value_acceptable.
  if (!geo_num_less(geo_num_zero(), v) || geo_num_less(v, kGeoZeroTolerance) || !value_acceptable(v))
    return sel_refuse(ERR_OUT_OF_DOMAIN, nullptr);
  // Inverts the formulas of value. An area of 12.57 on a quarter arc is divided by 0.25 to about
  // 50.27, then by pi to 16, and the root gives the radius 4.
  const BcdWork f = turn_fraction();
  if (kind == kKindArea)
    *radius = geo_num_sqrt(geo_num_div(geo_num_div(v, f), kGeoPi));
  else if (kind == kKindCircumference)
    *radius = geo_num_div(geo_num_div(v, f), two_pi());
  else
    *radius = v;
  return true;
}

gobject* CircleGeometrySelection::create_object(uint8_t* error, const char* text) {
  if (!object_a || !kind_is_numeric()) return nullptr;
  // Starting from the present radius means that a relation made without text keeps the circle at
  // its current size.
  BcdWork r = object_a->circle().radius;
  if (text && !typed_radius(text, &r)) {
    if (error) *error = 1;
    return nullptr;
  }
  return new (std::nothrow) gradius(object_a, r);
}

// Unlike the relation made by create_object, this writes the radius into the circle and marks it
// fixed. Equations are not stored, and neither are the area or length of an arc.
int32_t CircleGeometrySelection::store_measurement(GeometryDocument* doc, const char* text) {
  if (kind == kKindEquation || ((kind == kKindArea || kind == kKindCircumference) && is_arc()))
    return sel_result(this, 0, kGeoStoreNotStored);
  if (kind == kKindName) {
    sel_rename(object_a, text, false);
    return sel_result(this, 1, kGeoStoreDone);
  }
  if (!kind_is_numeric()) return GeometrySelection::store_measurement(doc, text);
  gbasic_geomobj* circle = dynamic_cast<gbasic_geomobj*>(object_a);
  if (!circle || !doc) return kGeoStoreNotStored;
  // A radius that is already fixed counts as done, and the typed text is ignored; the old value
  // must be removed first.
  if (radius_fixed(circle)) return sel_result(this, 1, kGeoStoreDone);
  BcdWork r;
  if (!typed_radius(text, &r)) return sel_result(this, 0, kGeoStoreRejected);
  const BcdWork old = circle->circle().radius;
  // The first length imposed on a document scales the whole figure, unless
  // the view could not follow.
  if (const uint16_t code = geo_doc_scale_refusal(&doc->store, r, old)) {
    // The refusal is tested before the scale, the radius or its flag is changed, so this exit
    // needs no rollback.
    sel_refuse(code, nullptr);
    return sel_result(this, 0, kGeoStoreRejected);
  }
  geo_doc_fix_scale(&doc->store, r, old);
  circle->set_parameter(r);
  // Set before figure_holds, so that the recomputation runs with the radius already marked as
  // fixed.
  set_radius_fixed(circle, true);
  if (figure_holds(doc)) return sel_result(this, 1, kGeoStoreDone);
  circle->set_parameter(old);
  set_radius_fixed(circle, false);
  doc->store.changed = 1;
  return sel_result(this, 0, kGeoStoreNotStored);
}

void CircleGeometrySelection::remove_measurement(GeometryDocument* doc) {
  if (kind == kKindEquation && object_a) {
    set_pinned(object_a, false);
  } else if (kind_is_numeric() && object_a) {
    // Removing an area or circumference also frees the radius, because all three rest on the same
    // flag.
    set_radius_fixed(object_a, false);
  } else {
    return GeometrySelection::remove_measurement(doc);
  }
  stored = 0;
}

bool CircleGeometrySelection::exists(GeometryDocument* doc) {
  if (!object_a || kind == kKindName) return set_stored(this, false);
  if (kind == kKindEquation) return set_stored(this, pinned(object_a));
  if (kind == kKindRadius) return set_stored(this, radius_fixed(object_a));
  // Mirrors store_measurement: an arc never reports a stored area or length, although its radius
  // may well be fixed.
  if (kind == kKindArea || kind == kKindCircumference) return set_stored(this, !is_arc() && radius_fixed(object_a));
  return GeometrySelection::exists(doc);
}

// ---- ellipses and conics ---------------------------------------------------------------------------

void EllipseGeometrySelection::value(BcdWork* out, int32_t k) {
  *out = geo_num_zero();
  // Tags 2 and 3 both lead to this class, so the cast, not the tag, decides whether the area and
  // perimeter can be computed.
  const gellipse* e = dynamic_cast<const gellipse*>(object_a);
  if (!sel_defined(e)) return;
  if (k == kKindArea) gellipse::area(*e, out);
  if (k == kKindCircumference) gellipse::perimeter(*e, out);
}

void EllipseGeometrySelection::value_text(SelectionText* out, int32_t k) {
  if (!object_a) return sel_text_empty(out);
  if (k == kKindName) return sel_text_name(out, object_a);
  if (k == kKindArea || k == kKindCircumference) {
    BcdWork v;
    value(&v, k);
    return sel_text_number(out, v);
  }
  GeoConicShape shape;
  char equation[kSelectionTextSize] = {};
  // If the object yields no conic shape the zeroed buffer is left as it is, and the text comes out
  // empty.
  if (object_a->conic_shape(&shape)) geo_conic_equation_text(shape, equation, sizeof equation);
  sel_text_plain(out, equation, sizeof equation);
}

const char* EllipseGeometrySelection::kind_label(int32_t k) {
  if (k == kKindArea) return geo_kind_label::kArea;
  if (k == kKindCircumference) return geo_kind_label::kCircumference;
  return geo_kind_label::kNone;
}

int32_t EllipseGeometrySelection::store_measurement(GeometryDocument* doc, const char* text) {
  return equation_or_name_store(this, doc, text);
}

void EllipseGeometrySelection::remove_measurement(GeometryDocument* doc) { equation_remove(this, doc); }

// Equation and name behave as for lines through the shared helpers, so the pin answers for the
// equation; area and circumference go on to GeometrySelection.
bool EllipseGeometrySelection::exists(GeometryDocument* doc) { return equation_exists(this, doc); }
