/*
 * Computes points, lines, transformation parameters and congruence objects from the objects they
 * depend on. Each recipe holds its inputs and one result; attaching fixes what must survive later
 * moves, such as the orientation of an image line or the curve a point lies on. The compute
 * methods dereference the inputs that inputs_defined tests, so that test must hold first. They
 * then write the result through its basic object, its transformation fields or the source's own
 * mapping, and several invalidate it where the geometry has no answer.
 */
#include "firmware/geometry/model/constructions/point/point_constructions.h"

#include "firmware/geometry/model/constructions/recipe_inputs.h"
#include "firmware/geometry/model/constructions/recipe_makers.h"
#include "firmware/geometry/model/objects/gbasic_geomobj.h"
#include "firmware/geometry/model/objects/relations/edge.h"
#include "firmware/geometry/model/objects/relations/image_relations.h"
#include "firmware/geometry/model/objects/relations/measured_relations.h"
#include "firmware/geometry/model/objects/transforms/gtransform.h"
#include "firmware/geometry/numerics/kernel/geo_conic.h"
#include "firmware/geometry/numerics/kernel/geo_constructions.h"
#include "firmware/geometry/numerics/kernel/geo_point_ops.h"
#include "firmware/geometry/numerics/number/geo_number.h"

namespace {
constexpr int32_t kKindPoint = 7;

// Inputs are tested through the defined copy in flag word 0.
bool ready(const gobject* o) { return o && (o->flags0 & gflag0::kDefinedCopy); }

bool linear(const gobject* o) { return o && (o->kind_code() == 6 || o->kind_code() == 10); }

void store_point(gobject* result, const GeoPoint& p) {
  if (gbasic_geomobj* b = geo_cons_basic(result)) b->init_point(p);
}

void store_line(gobject* result, const GeoLine& l) {
  if (gbasic_geomobj* b = geo_cons_basic(result)) b->set_line(l);
}

GeoLine line_of(const gobject* o) { return o->params(); }

// +1 when the two lines' normals point the same way, else -1.
int32_t side_of(const GeoLine& image, const GeoLine& current) {
  // Only the sign of the dot product counts: normals (0, 1) and (0, -1) give -1. Perpendicular
  // normals give 0, which is not greater than zero and so also counts as -1.
  const BcdWork dot = geo_pt_dot({image.a, image.b}, {current.a, current.b});
  return geo_num_less(geo_num_zero(), dot) ? 1 : -1;
}
}  // namespace

void point_recipe::invalidate_result() { geo_cons_invalidate(result_); }

// ---- midpoints and bisectors ---------------------------------------------------------

construct_mid_point::construct_mid_point(gobject* f, gobject* s, gobject* result, int32_t m)
    : point_recipe(result), first(f), second(s), mode(m) {}

bool construct_mid_point::inputs_defined() const { return ready(first) && ready(second); }

void construct_mid_point::compute() {
  const GeoPoint p = first->point(), q = second->point();
  if (mode == 1) {
    store_point(result_, geo_midpoint(p, q));
    return;
  }
  // Every mode other than 1 lands here and computes 2p - q. With p = (3, 2) as the midpoint and q
  // = (1, 1) as the known end, the far end is (5, 3).
  const BcdWork two = geo_num_from_int(2);
  store_point(result_, geo_pt_sub({geo_num_mul(p.x, two), geo_num_mul(p.y, two)}, q));
}

construct_perpendicular_bisector::construct_perpendicular_bisector(gobject* pa, gobject* pb, gobject* line)
    : point_recipe(line), a(pa), b(pb) {}

bool construct_perpendicular_bisector::inputs_defined() const { return ready(a) && ready(b); }

void construct_perpendicular_bisector::compute() {
  // The line's present normal is passed in with the two points, so it has to be read before
  // store_line overwrites it.
  const GeoLine now = line_of(result_);
  store_line(result_, geo_perpendicular_bisector(a->point(), b->point(), {now.a, now.b}));
}

construct_angle_bisector_mid_line::construct_angle_bisector_mid_line(gobject* f, gobject* s, gobject* line, int32_t s1,
                                                                     int32_t s2)
    : point_recipe(line), first(f), second(s), side1(s1), side2(s2) {}

bool construct_angle_bisector_mid_line::inputs_defined() const { return ready(first) && ready(second); }

void construct_angle_bisector_mid_line::compute() {
  uint8_t parallel = 0;
  const GeoLine l = geo_angle_bisector(line_of(first), side1, line_of(second), side2, &parallel);
  // The line returned for parallel inputs is dropped, and the result becomes undefined instead of
  // keeping an old bisector.
  if (parallel) {
    invalidate_result();
    return;
  }
  store_line(result_, l);
}

// ---- mirror images and images under a transformation ---------------------------------

construct_reflection::construct_reflection(gobject* m, gobject* s, gobject* image)
    : point_recipe(image), mirror(m), source(s) {}

bool construct_reflection::inputs_defined() const { return ready(source) && ready(mirror); }

void construct_reflection::attach_to_relation_end() {
  // Only lines have an orientation to remember; for a point, side stays 0. The null test covers
  // the source alone, so the mirror must exist when a line is attached.
  if (!linear(source)) return;
  const GeoLine image = geo_xf_apply_line(geo_xf_reflection_line(line_of(mirror)), line_of(source));
  // Compares the fresh image with the line as it stands now, so this must run before compute has
  // replaced that line.
  side = side_of(image, line_of(result_));
}

void construct_reflection::compute() {
  if (linear(source)) {
    const GeoLine image = geo_xf_apply_line(geo_xf_reflection_line(line_of(mirror)), line_of(source));
    // Negating a line flips its normal but leaves the same set of points, so the image keeps the
    // orientation seen when attached. A side of 0 or 1 stores the image unchanged.
    store_line(result_, side == -1 ? geo_line_negate(image) : image);
  } else if (source->kind_code() == kKindPoint) {
    // A point has no orientation, so side plays no part. A source of another kind writes nothing
    // to the result.
    if (gbasic_geomobj* b = geo_cons_basic(result_)) b->init_point(geo_reflect_point(source->point(), line_of(mirror)));
  }
}

construct_transformation_image::construct_transformation_image(gobject* t, gobject* s, gobject* image, int32_t inv)
    : point_recipe(image), transform(t), source(s), invert(inv) {}

bool construct_transformation_image::inputs_defined() const { return ready(source) && ready(transform); }

void construct_transformation_image::attach_to_relation_end() {
  // The side is reset first, so a source that is not a line, or a transformation without a map,
  // leaves 1 and not a value from an earlier attach.
  side = 1;
  const GeoTransform* map = transform ? transform->transformation() : nullptr;
  if (!linear(source) || !map) return;
  GeoTransform m;
  // Inverts a copy, because the map belongs to the transformation and is shared with its other
  // users.
  geo_xf_copy(&m, *map);
  if (invert) geo_xf_invert(&m);
  side = side_of(geo_xf_apply_line(m, line_of(source)), line_of(result_));
}

void construct_transformation_image::compute() {
  const GeoTransform* map = transform->transformation();
  if (!map) return;
  GeoTransform m;
  geo_xf_copy(&m, *map);
  // Unlike when attaching, the map goes in uninverted: the source receives the invert flag and the
  // recorded side along with it. Inverting here as well would apply the inversion twice.
  source->transform_in_place(result_, m, invert, side);
}

// ---- the transformations' parameters ------------------------------------------------------

construct_central_transform_p::construct_central_transform_p(gobject* c, gobject* t) : point_recipe(t), centre(c) {}

// This and the other recipes for transformation parameters fed by a single object ask is_defined,
// not the copy in flag word 0 that ready reads.
bool construct_central_transform_p::inputs_defined() const { return centre && centre->is_defined(); }

void construct_central_transform_p::compute() {
  // A result of another class is left unchanged. The new centre is stored before rebuild, so that
  // the map is derived from it and not from the old one.
  gcentral_transform* t = dynamic_cast<gcentral_transform*>(result_);
  if (!t) return;
  t->centre_point = centre->point();
  t->rebuild();
}

construct_p_central_transform::construct_p_central_transform(gobject* t, gobject* point)
    : point_recipe(point), transform(t) {}

bool construct_p_central_transform::inputs_defined() const { return transform && transform->is_defined(); }

void construct_p_central_transform::compute() { store_point(result_, transform->centre()); }

construct_reflection_p_p::construct_reflection_p_p(gobject* f, gobject* s, gobject* reflection)
    : point_recipe(reflection), first(f), second(s) {}

bool construct_reflection_p_p::inputs_defined() const { return ready(first) && ready(second); }

void construct_reflection_p_p::compute() {
  greflection* r = dynamic_cast<greflection*>(result_);
  if (!r) return;
  // The mirror that swaps two points is their perpendicular bisector: (0, 0) and (4, 0) give the
  // line x = 2. The old mirror's normal is read as an argument before the assignment replaces the
  // mirror.
  r->mirror = geo_perpendicular_bisector(first->point(), second->point(), {r->mirror.a, r->mirror.b});
  r->rebuild();
}

construct_reflection_l::construct_reflection_l(gobject* l, gobject* reflection) : point_recipe(reflection), line(l) {}

bool construct_reflection_l::inputs_defined() const { return line && line->is_defined(); }

void construct_reflection_l::compute() {
  greflection* r = dynamic_cast<greflection*>(result_);
  if (!r) return;
  // All of the line's coefficients are taken over, so the mirror has the line's orientation too.
  r->mirror = line_of(line);
  r->rebuild();
}

construct_translation_v::construct_translation_v(gobject* v, gobject* translation)
    : point_recipe(translation), vector(v) {}

bool construct_translation_v::inputs_defined() const { return vector && vector->is_defined(); }

void construct_translation_v::compute() {
  gtranslation* t = dynamic_cast<gtranslation*>(result_);
  if (!t) return;
  t->shift = vector->vector();
  t->rebuild();
}

// ---- vector differences, curves and animations ------------------------------------------

construct_p_vector_difference::construct_p_vector_difference(edge* r, gobject* o, gobject* point, int32_t neg)
    : point_recipe(point), relation(r), other(o), negate(neg) {}

bool construct_p_vector_difference::inputs_defined() const { return ready(other); }

void construct_p_vector_difference::compute() {
  GeoPoint v = relation->vector();
  // Only the value 1 subtracts. With the other point at (1, 1) and the vector (2, 3), the result
  // is (3, 4), or (-1, -2) when negated. The relation itself is not covered by inputs_defined and
  // must not be null.
  if (negate == 1) v = geo_pt_neg(v);
  store_point(result_, geo_pt_add(other->point(), v));
}

construct_p_on_curve::construct_p_on_curve(edge* r, gobject* point) : point_recipe(point), relation(r) {}

// The curve is null until attaching, so this is false before then. The relation's own defined copy
// must be set as well.
bool construct_p_on_curve::inputs_defined() const { return ready(curve) && ready(relation); }

void construct_p_on_curve::set_result_style() {
  // Clears the weight field before setting it to 1; without that, bits of an old weight would stay
  // mixed in. The other flags are kept.
  result_->flags0 = static_cast<uint16_t>((result_->flags0 & ~gflag0::kWeightMask) | (1u << gflag0::kWeightShift));
}

void construct_p_on_curve::attach_to_relation_end() { curve = relation->other_end(result_); }

void construct_p_on_curve::compute() {
  gbasic_geomobj* b = geo_cons_basic(result_);
  if (!b) return;
  // The parameter is saved before init_point, which resets the third value to 0; set_third_param
  // then puts it back. In the projecting mode nearest_point replaces both the position and this
  // saved parameter.
  BcdWork t = b->current.r;
  GeoPoint q = b->point();
  if (static_cast<gon_curve*>(relation)->mode == kGeoOnCurveProject) q = curve->nearest_point(q, &t);
  b->init_point(q);
  b->set_third_param(t);
}

void construct_p_animation::compute() {
  // The curve comes from the inherited attach step. The position is derived from the animation's
  // parameter alone, so the point's earlier place has no influence.
  const GeoPoint q = curve->point_at(static_cast<ganimation*>(relation)->current);
  // Only plain numbers: no error, undefined or infinite value.
  if (geo_num_kind(q.x) != kGeoFinite || geo_num_kind(q.y) != kGeoFinite) {
    invalidate_result();
    return;
  }
  if (gbasic_geomobj* b = geo_cons_basic(result_)) b->init_point(q);
}

construct_curve_tangent::construct_curve_tangent(gobject* c, gobject* p, gobject* line)
    : point_recipe(line), curve(c), point(p) {}

bool construct_curve_tangent::inputs_defined() const { return ready(curve) && ready(point); }

void construct_curve_tangent::compute() {
  // Only conics have a tangent of their own: the polar line M (x, y, 1) of
  // the point; any other curve leaves the line undefined.
  GeoConicShape shape;
  // The shape is filled only when this succeeds, so it must not be used after a false return.
  if (!curve->conic_shape(&shape)) {
    invalidate_result();
    return;
  }
  GeoConicMatrix m;
  geo_conic_shape_to_matrix(shape, &m);
  const GeoPoint p = point->point();
  BcdWork row[3];
  // Multiplies the 3 by 3 matrix, stored row by row, with (x, y, 1). For the unit circle with
  // diagonal 1, 1, -1 and the point (1, 0) the rows give (1, 0, -1), the tangent x = 1. The polar
  // line is a tangent only when the point lies on the conic.
  for (int i = 0; i < 3; ++i)
    row[i] = geo_num_add(geo_num_add(geo_num_mul(m.m[3 * i], p.x), geo_num_mul(m.m[3 * i + 1], p.y)), m.m[3 * i + 2]);
  GeoLine l{row[0], row[1], row[2]};
  // At the centre of that circle the rows are (0, 0, -1), which has no normal and hence no
  // direction. This has to be caught before normalizing, which divides by the normal's length.
  if (geo_num_is_zero(l.a) && geo_num_is_zero(l.b)) {
    invalidate_result();
    return;
  }
  geo_line_normalize(&l);
  store_line(result_, l);
}

// ---- congruence objects ------------------------------------------------------------------

construct_congruence_endpoint::construct_congruence_endpoint(gobject* pa, gobject* pb, gobject* pc, edge* d,
                                                             gobject* congruence)
    : point_recipe(congruence), a(pa), b(pb), c(pc), distance(d) {}

bool construct_congruence_endpoint::inputs_defined() const { return ready(a) && ready(b) && ready(c); }

void construct_congruence_endpoint::invalidate_result() {
  // Two different marks are cleared: the distance relation loses its copy in flag word 0, the
  // congruence object its defined bit in flag word 1. Either object may be null.
  if (distance) distance->flags0 = static_cast<uint16_t>(distance->flags0 & ~gflag0::kDefinedCopy);
  if (result_) result_->flags1 = static_cast<uint16_t>(result_->flags1 & ~gflag1::kDefined);
}

void construct_congruence_endpoint::compute() {
  // Attaching calls this directly, without asking inputs_defined, so a, b and c must already exist
  // by then. A = (0, 0) and B = (3, 4) give the distance 5; without a distance relation only the
  // position at C is stored.
  const BcdWork d = geo_pt_length(geo_pt_sub2(b->point(), a->point()));
  if (distance) distance->set_value(d);
  store_point(result_, c->point());
}

bool geo_offer_image_recipe(construction** out, bool create, gobject* relation) {
  gimage* r = dynamic_cast<gimage*>(relation);
  if (!r || !r->twin) return false;
  // The relation runs from the transformation to the image, and its twin from the same
  // transformation to the source. The source is therefore the twin's end that is not the
  // transformation.
  gobject* transform = r->first_end;
  gobject* other = r->twin->other_end(transform);
  return geo_cons_offer<construct_transformation_image>(out, create, transform, other, r->second_end,
                                                        static_cast<int32_t>(r->direction));
}

// ---- makers for the relation classes -----------------------------------------------------

GeoRecipeMakers geo_point_recipe_makers() {
  // Value-initialized, so an entry that is not assigned below stays empty.
  GeoRecipeMakers m{};
  m.mid_point = [](gobject* a, gobject* b, gobject* r, int32_t mode) -> construction* {
    // The nothrow form gives null when memory runs out, here and in the makers below, so callers
    // must test the result before using it.
    return new (std::nothrow) construct_mid_point(a, b, r, mode);
  };
  m.perpendicular_bisector = [](gobject* a, gobject* b, gobject* l) -> construction* {
    return new (std::nothrow) construct_perpendicular_bisector(a, b, l);
  };
  m.reflection = [](gobject* mirror, gobject* source, gobject* image) -> construction* {
    return new (std::nothrow) construct_reflection(mirror, source, image);
  };
  m.angle_bisector_mid_line = [](gobject* l1, gobject* l2, gobject* l, int32_t s1, int32_t s2) -> construction* {
    return new (std::nothrow) construct_angle_bisector_mid_line(l1, l2, l, s1, s2);
  };
  m.curve_tangent = [](gobject* curve, gobject* point, gobject* line) -> construction* {
    return new (std::nothrow) construct_curve_tangent(curve, point, line);
  };
  m.congruence_endpoint = [](gobject* a, gobject* b, gobject* c, edge* r, gobject* g) -> construction* {
    return new (std::nothrow) construct_congruence_endpoint(a, b, c, r, g);
  };
  // Makes the variant that computes as soon as it is attached, unlike the plain perpendicular
  // bisector above, so both points must exist by then.
  m.congruence_midpoint = [](gobject* a, gobject* b, gobject* g) -> construction* {
    return new (std::nothrow) construct_congruence_midpoint(a, b, g);
  };
  return m;
}
