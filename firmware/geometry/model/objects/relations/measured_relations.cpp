/*
 * Relations that carry a quantity or setting besides their ends: a distance, angle, radius,
 * direction, vector difference, place on a curve or animation range. Their records hold the base
 * part first and then the class's own fields, and read must take them in the order write put them.
 * The clone_with_ends methods run the ordinary constructor on the new ends, so what it derives
 * from the ends is worked out anew. The free functions at the end use finished relations for
 * scaling, animation progress and promotion to an incidence.
 */
#include "firmware/geometry/model/objects/relations/measured_relations.h"

#include <initializer_list>
#include <new>

#include "firmware/geometry/model/archive/cp_file.h"
#include "firmware/geometry/model/document/geometry_document.h"
#include "firmware/geometry/model/objects/circles/gbasic_circle.h"
#include "firmware/geometry/model/objects/geo_class_tags.h"
#include "firmware/geometry/model/objects/gobject_record.h"
#include "firmware/geometry/model/objects/relations/gangle_marks.h"
#include "firmware/geometry/model/objects/relations/relation_records.h"
#include "firmware/geometry/numerics/kernel/geo_distances.h"
#include "firmware/geometry/numerics/kernel/geo_point_ops.h"
#include "firmware/geometry/numerics/number/geo_constants.h"
#include "firmware/geometry/numerics/number/geo_number.h"

namespace {
constexpr int32_t kLineLike = 9;  // ce_type of lines, segments, rays and vectors
constexpr int32_t kKindPoint = 7;
constexpr int32_t kKindLine = 6;
constexpr int32_t kKindSegment = 10;
constexpr int32_t kTagPoint = 7;
constexpr int32_t kTagCongruence3 = 31;
constexpr int32_t kTagCongruence4 = 32;

bool defined(const gobject* o) { return o && o->is_defined(); }
bool line_or_segment(const gobject* o) { return o->kind_code() == kKindLine || o->kind_code() == kKindSegment; }
GeoPoint origin() { return {geo_num_zero(), geo_num_zero()}; }

}  // namespace

// ---- gdistance -----------------------------------------------------------------------------

gdistance::gdistance() : value_(geo_num_zero()) { geo_rect_clear(&cached_rect); }

gdistance::gdistance(gobject* first, gobject* second, const BcdWork& v) : edge(first, second), value_(v) {
  geo_rect_clear(&cached_rect);
  // Between two line-like objects a distance takes two degrees of freedom; in other cases the 1
  // set by the edge constructor stands.
  if (first && second && first->ce_type() == kLineLike && second->ce_type() == kLineLike) set_weight(2);
}

void gdistance::write(CPWriteFile& file) {
  edge::write(file);
  file.write_number(value_);
}

void gdistance::read(CPReadFile& file) {
  edge::read(file);
  value_ = file.read_number();
}

int32_t gdistance::is_defined() const { return defined(first_end) && defined(second_end); }

void gdistance::set_value(const BcdWork& v) {
  value_ = v;
  flags0 |= gflag0::kDefinedCopy;
}

edge* gdistance::clone_with_ends(gobject* first, gobject* second) const {
  return new (std::nothrow) gdistance(first, second, value_);
}

// Picks the formula by the kinds of the ends, with a point and a line accepted in either order.
// The point (3, 4) against y = 0, held as (0, 1, 0), gives 4; against the point (0, 0) it gives 5.
// The stored value_ is neither read nor changed, and a missing end or another pairing gives zero.
BcdWork gdistance::measure() const {
  if (!first_end || !second_end) return geo_num_zero();
  const int32_t k2 = second_end->kind_code();
  if (line_or_segment(first_end)) {
    // The equation's value is a distance only while (a, b) has length 1, and its sign tells the
    // side, hence the absolute value.
    if (k2 == kKindPoint) return geo_num_abs(geo_line_eval(second_end->point(), first_end->params()));
    if (line_or_segment(second_end))
      return geo_pt_length(geo_pt_sub2(first_end->base_point(), second_end->base_point()));
    return geo_num_zero();
  }
  if (first_end->kind_code() == kKindPoint) {
    if (line_or_segment(second_end)) return geo_num_abs(geo_line_eval(first_end->point(), second_end->params()));
    if (k2 == kKindPoint) return geo_pt_distance_exact(first_end->point(), second_end->point());
  }
  return geo_num_zero();
}

// ---- gangle --------------------------------------------------------------------------------

gangle::gangle() : value_(geo_num_zero()), mark_anchor(origin()) {}

gangle::gangle(gobject* first, gobject* second, const BcdWork& v)
    : edge(first, second), value_(v), mark_anchor(origin()) {
  // The flags record how the lines lie now, so both ends must already have their positions.
  if (first && second) gangle_orientation_flags(first, second, &flag_a, &flag_b);
}

void gangle::write(CPWriteFile& file) {
  edge::write(file);
  file.write_number(value_);
  geo_two_flags_write(file, flag_a, flag_b);
  file.write_u32(variant);
}

void gangle::read(CPReadFile& file) {
  edge::read(file);
  value_ = file.read_number();
  geo_two_flags_read(file, &flag_a, &flag_b);
  // Documents of version 1 or lower hold no variant, so nothing is read for them; reading one
  // anyway would shift everything that follows.
  variant = file.document_version > 1 ? file.read_u32() : 0;
}

int32_t gangle::is_defined() const { return defined(first_end) && defined(second_end); }

void gangle::set_value(const BcdWork& v) {
  value_ = v;
  flags0 |= gflag0::kDefinedCopy;
}

edge* gangle::clone_with_ends(gobject* first, gobject* second) const {
  return new (std::nothrow) gangle(first, second, value_);
}

bool gangle::ends_visible() const { return first_end && second_end && first_end->visible() && second_end->visible(); }

// ---- gradius, gdirection, gvector_difference ------------------------------------------------

gradius::gradius() : value_(geo_num_zero()) {}

gradius::gradius(gobject* circle, const BcdWork& v) : value_(v) {
  // This relation has one end: second_end stays null, which the base class accepts. The default
  // base constructor does not set the weight to 1, hence the explicit call.
  first_end = circle;
  set_weight(1);
}

void gradius::write(CPWriteFile& file) {
  edge::write(file);
  file.write_number(value_);
}

void gradius::read(CPReadFile& file) {
  edge::read(file);
  value_ = file.read_number();
}

int32_t gradius::is_defined() const { return defined(first_end); }

gdirection::gdirection() : vector_(origin()) {}

gdirection::gdirection(gobject* line, const GeoPoint& v) : vector_(v) {
  first_end = line;
  set_weight(1);
}

void gdirection::write(CPWriteFile& file) {
  edge::write(file);
  geo_record_write_point(file, vector_);
}

void gdirection::read(CPReadFile& file) {
  edge::read(file);
  vector_ = geo_record_read_point(file);
}

int32_t gdirection::is_defined() const { return defined(first_end); }

// The second end is ignored, since a direction ties a single line.
edge* gdirection::clone_with_ends(gobject* first, gobject*) const {
  return new (std::nothrow) gdirection(first, vector_);
}

gvector_difference::gvector_difference() : vector_(origin()) {}

gvector_difference::gvector_difference(gobject* first, gobject* second, const GeoPoint& v) : vector_(v) {
  first_end = first;
  second_end = second;
  // One degree of freedom for each component of the vector.
  set_weight(2);
}

void gvector_difference::write(CPWriteFile& file) {
  edge::write(file);
  geo_record_write_point(file, vector_);
}

void gvector_difference::read(CPReadFile& file) {
  edge::read(file);
  vector_ = geo_record_read_point(file);
}

edge* gvector_difference::clone_with_ends(gobject* first, gobject* second) const {
  return new (std::nothrow) gvector_difference(first, second, vector_);
}

// ---- gon_curve, ganimation -------------------------------------------------------------------

gon_curve::gon_curve() = default;

gon_curve::gon_curve(gobject* point, gobject* curve) : edge(point, curve) {}

void gon_curve::write(CPWriteFile& file) {
  edge::write(file);
  geo_relation_write_u16(file, mode);
}

void gon_curve::read(CPReadFile& file) {
  edge::read(file);
  mode = geo_relation_read_u16(file);
}

int32_t gon_curve::is_defined() const { return defined(first_end) && defined(second_end); }

edge* gon_curve::clone_with_ends(gobject* first, gobject* second) const {
  gon_curve* copy = new (std::nothrow) gon_curve(first, second);
  if (copy) copy->mode = mode;
  return copy;
}

// The base test comes first because it rules out a null first end before class_tag is called.
bool gon_curve::ends_acceptable() const { return edge::ends_acceptable() && first_end->class_tag() == kTagPoint; }

ganimation::ganimation()
    : current(geo_num_zero()), home(geo_num_zero()), start(geo_num_zero()), end(geo_num_zero()), step(geo_num_zero()) {}

ganimation::ganimation(gobject* point, gobject* curve, const BcdWork& c, const BcdWork& s, const BcdWork& e)
    : gon_curve(point, curve), current(c), home(geo_num_zero()), start(s), end(e), step(geo_num_zero()) {
  // home becomes the curve parameter nearest to the point's present position; without both ends it
  // stays zero.
  if (point && curve) curve->nearest_point(point->point(), &home);
  current = home;
}

void ganimation::write(CPWriteFile& file) {
  // Calls edge::write, not gon_curve::write, so mode is not part of this record, and read has to
  // leave it out too. current is not stored either; a loaded animation starts at home.
  edge::write(file);
  for (const BcdWork* v : {&home, &start, &end, &step}) file.write_number(*v);
}

void ganimation::read(CPReadFile& file) {
  edge::read(file);
  for (BcdWork* v : {&home, &start, &end, &step}) *v = file.read_number();
  current = home;
}

edge* ganimation::clone_with_ends(gobject* first, gobject* second) const {
  return new (std::nothrow) ganimation(first, second, home, start, end);
}

// ---- free functions ----------------------------------------------------------------------------

bool edge_value_applicable(const edge* r) {
  if (!r) return false;
  for (const gobject* end : {r->first_end, r->second_end}) {
    if (!end) continue;
    const int32_t tag = end->class_tag();
    if (tag == kTagCongruence3 || tag == kTagCongruence4) return false;
  }
  // Any length but an exact 0 asks for a scale, however small: the view's
  // window test, not a fixed size, decides whether the figure can follow.
  const BcdWork v = r->relation_value();
  // A value that is not finite cannot give a scale. A relation that holds no number reports zero
  // through edge::relation_value and is refused as well.
  return geo_num_kind(v) == kGeoFinite && !num_is_zero(v);
}

BcdWork ganimation_fraction(const ganimation* a, const BcdWork& t) {
  const BcdWork d = geo_num_sub(a->end, a->start);
  // A range shorter than the tolerance would mean dividing by almost nothing, so it counts as
  // fraction 0. Otherwise start 2, end 10 and t 4 give 2 / 8 = 0.25. A falling range works too,
  // and t is not clamped: 12 gives 1.25.
  if (geo_num_less(geo_num_abs(d), kGeoZeroTolerance)) return geo_num_zero();
  return geo_num_div(geo_num_sub(t, a->start), d);
}

void edge_promote_to_incidence(edge* r, GeometryDocument* doc) {
  // Acts only when the first end is one of the points that define the second; otherwise, or when
  // memory runs out, nothing changes. The relation r itself is not removed here.
  if (!r || !r->first_end || !r->second_end || !r->second_end->is_defining_point(r->first_end)) return;
  gincidence* on = new (std::nothrow) gincidence(r->first_end, r->second_end);
  if (!on) return;
  // A circle through the point keeps the new incidence as its own.
  if (r->second_end->class_tag() == kGeoTagCircle) static_cast<gcircle*>(r->second_end)->incidence_relation = on;
  // The circle's pointer is set before this call, so the circle already knows its incidence while
  // the document takes it in.
  geo_doc_add_object(doc, on);
}
