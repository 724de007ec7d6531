/*
 * Keeps one conic as a GeoConicShape and answers loading, mapping, hit, nearest point and tangent
 * requests by passing that shape to the kernel's geo_conic functions. The live shape is paired
 * with a saved one: save_for_undo fills it and swap_saved_state exchanges the two. Changes by
 * mapping or undo also set gchange::kMoved in change. Comparing and copying between objects go
 * through geo_object_conic_shape, which turns circles into conic shapes first.
 */
#include "firmware/geometry/model/objects/conics/gellipse.h"

#include <cstring>
#include <new>

#include "firmware/geometry/model/archive/cp_file.h"
#include "firmware/geometry/model/document/geo_doc_relations.h"
#include "firmware/geometry/model/document/geometry_document.h"
#include "firmware/geometry/model/gob_list.h"
#include "firmware/geometry/numerics/kernel/geo_conic_classify.h"
#include "firmware/geometry/numerics/kernel/geo_conic_constructions.h"
#include "firmware/geometry/numerics/kernel/geo_conic_points.h"
#include "firmware/geometry/numerics/kernel/geo_point_ops.h"
#include "firmware/geometry/numerics/kernel/geo_visibility.h"
#include "firmware/geometry/numerics/number/geo_constants.h"
#include "firmware/geometry/numerics/number/geo_number.h"

gellipse::gellipse() {
  geo_conic_shape_default(&shape);
  geo_conic_shape_default(&saved_shape);
}

// Both shapes start equal, so a swap before the first save leaves the conic where it is.
gellipse::gellipse(const GeoConicShape& s) : shape(s), saved_shape(s) {}

void gellipse::write(CPWriteFile& file) {
  gobject::write(file);
  const GeoPoint* points[3] = {&shape.p0, &shape.p1, &shape.p2};
  for (const GeoPoint* p : points) {
    file.write_number(p->x);
    file.write_number(p->y);
  }
  file.write_u32(shape.kind);
}

void gellipse::read(CPReadFile& file) {
  gobject::read(file);
  GeoPoint p[3];
  for (GeoPoint& q : p) {
    q.x = file.read_number();
    q.y = file.read_number();
  }
  const uint32_t kind = file.read_u32();
  // The points come back in the order write stored them: p0, p1, p2, then the kind.
  shape = geo_conic_shape_make(p[0], p[1], p[2], kind);
  saved_shape = shape;
}

void gellipse::save_for_undo() {
  saved_shape = shape;
  save_state();
}

int32_t gellipse::swap_saved_state() {
  // An exchange rather than a copy, so a second call brings the newer shape back: the same method
  // serves undo and redo.
  const GeoConicShape t = shape;
  shape = saved_shape;
  saved_shape = t;
  swap_state();
  change |= gchange::kMoved;
  return 0;
}

gobject* gellipse::duplicate(gob_list* list) {
  // The link remembers the copy already made, so an object reached twice during one duplication
  // yields one copy and not two.
  if (link) return link;
  gellipse* copy = clone();
  if (!copy) return nullptr;
  copy->flags0 = flags0;
  copy->flags1 = flags1;
  copy->flags2 = flags2;
  if (list) list->append(copy);
  link = copy;
  return copy;
}

void gellipse::transform_params(const GeoTransform& xf) {
  geo_conic_shape_transformed(shape, xf, &shape);
  change |= gchange::kMoved;
}

void gellipse::make_image(GeometryDocument* doc, gobject* transform, gobject*, int32_t label, int32_t line,
                          int32_t fill) {
  // Without a transformation there is nothing to map by, and the document stays untouched.
  const GeoTransform* map = transform ? transform->transformation() : nullptr;
  if (!map) return;
  GeoConicShape s = shape;
  geo_conic_shape_transformed(shape, *map, &s);
  gellipse* image = new (std::nothrow) gellipse(s);
  if (!image) return;
  image->copy_style(*this);
  geo_set_colours(image, label, line, fill);
  geo_doc_add_object(doc, image);
  doc->store.display_list.append(image);
  // The link needs the finished image, so it comes last and ties source, transform and image
  // together.
  geo_doc_link_image(doc, transform, this, image);
}

namespace {
// The same kind and points to 1E-12 of the largest coordinate (at least 1):
// what mapping a shape there and back again leaves of it.
bool same_to_rounding(const GeoConicShape& a, const GeoConicShape& b) {
  if (a.kind != b.kind) return false;
  const BcdWork* va[6] = {&a.p0.x, &a.p0.y, &a.p1.x, &a.p1.y, &a.p2.x, &a.p2.y};
  const BcdWork* vb[6] = {&b.p0.x, &b.p0.y, &b.p1.x, &b.p1.y, &b.p2.x, &b.p2.y};
  // The scale comes from the coordinates of a and starts at 1. With a largest coordinate of 250
  // the allowance is 2.5E-10; below 1 it stays at 1E-12, so points near the origin are not held to
  // a vanishing tolerance.
  BcdWork size = kGeoOne;
  for (const BcdWork* v : va) size = geo_num_max(size, geo_num_abs(*v));
  for (int i = 0; i < 6; ++i)
    if (!geo_num_close(*va[i], *vb[i], size, num_digits_ulps(12))) return false;
  return true;
}
}  // namespace

void gellipse::transform_in_place(gobject* target, const GeoTransform& xf, int32_t invert, int32_t) {
  gellipse* t = dynamic_cast<gellipse*>(target);
  if (!t) return;
  GeoTransform use;
  geo_xf_copy(&use, xf);
  // The inversion works on a local copy, because the caller's map is const and may be needed
  // again.
  if (invert) geo_xf_invert(&use);
  GeoConicShape s = t->shape;
  // The map is applied to this object's shape, not the target's, so repeated calls do not pile one
  // map on another.
  geo_conic_shape_transformed(shape, use, &s);
  // A conic already where the map puts it stays as it is: a source worked
  // back from its image must not drift by the rounding of two maps.
  if (same_to_rounding(t->shape, s)) return;
  t->shape = s;
  t->change |= gchange::kMoved;
}

gobject* gellipse::hit_test(const NumRect& pick) {
  if (!is_defined() || !visible()) return nullptr;
  return geo_conic_meets_rect(shape, pick) ? this : nullptr;
}

char* gellipse::name_text(char* buffer) const {
  // The buffer must have room for 8 characters, the terminator included.
  std::strcpy(buffer, "ellipse");  // ascii
  return buffer;
}

char* gellipse::snap_text(char* buffer) const { return geo_prefixed_name(buffer, "snap to ellipse", name); }

bool geo_object_conic_shape(gobject* object, GeoConicShape* out) {
  if (!object) return false;
  // Tags 2 and 3 hand over their own shape; 4 and 5 are circles and are converted. For other tags
  // out is left unwritten.
  const int32_t tag = object->class_tag();
  if (tag == 2 || tag == 3) return object->conic_shape(out);
  if (tag != 4 && tag != 5) return false;
  const GeoCircle c = object->circle();
  *out = geo_circle_conic_shape({c.centre.x, c.centre.y, c.radius});
  return true;
}

bool gellipse::same_geometry(gobject* other) {
  GeoConicShape s;
  if (!geo_object_conic_shape(other, &s)) return false;
  // The curves are compared as matrices because different points can describe the same ellipse:
  // about the origin, ends (2, 0), (0, 1) and (-2, 0), (0, 1) give one curve.
  GeoConicMatrix a, b;
  geo_conic_unit_circle_matrix(&a);
  geo_conic_unit_circle_matrix(&b);
  geo_conic_shape_to_matrix(shape, &a);
  geo_conic_shape_to_matrix(s, &b);
  return geo_conic_matrix_equal(a, b, kGeoZeroTolerance) != 0;
}

void gellipse::copy_geometry(gobject* other) {
  GeoConicShape s;
  if (!geo_object_conic_shape(other, &s)) return;
  shape = s;
  // The saved shape is replaced too, so an undo swap straight after this does not bring back the
  // old conic.
  saved_shape = s;
}

bool gellipse::compatible_with(gobject* other) {
  if (!other) return false;
  const int32_t tag = other->class_tag();
  return tag >= 2 && tag <= 5;
}

GeoPoint gellipse::point_at(const BcdWork& t) const {
  int32_t status = 0;
  return geo_conic_point_at_param(shape, t, &status);
}

GeoPoint gellipse::nearest_point(const GeoPoint& q, BcdWork* t) const {
  const GeoPoint p = geo_conic_snap_point(shape, q);
  // The parameter is taken from the snapped point, not from q, so t and the returned point belong
  // together.
  if (t) *t = geo_conic_param_of_point(shape, p);
  return p;
}

GeoPoint gellipse::nearest_point(const GeoPoint& p) { return geo_conic_snap_point(shape, p); }

GeoLine gellipse::tangent_line(const GeoPoint& p, BcdWork* t) {
  const GeoPoint x = nearest_point(p);
  if (t) *t = geo_conic_param_of_point(shape, x);
  GeoConicMatrix m;
  geo_conic_unit_circle_matrix(&m);
  geo_conic_shape_to_matrix(shape, &m);
  // Half the gradient of the form: the first two rows of M (x, y, 1).
  GeoPoint n{geo_num_add(geo_num_add(geo_num_mul(m.m[0], x.x), geo_num_mul(m.m[1], x.y)), m.m[2]),
             geo_num_add(geo_num_add(geo_num_mul(m.m[3], x.x), geo_num_mul(m.m[4], x.y)), m.m[5])};
  // Unit length removes the scale of the matrix from the normal. For x^2 + y^2 - 1 at (0.6, 0.8)
  // the two sums are 0.6 and 0.8, already of length 1.
  geo_pt_unit(&n);
  return geo_line_through_point(x, n);
}

// A blank unit circle, whereas clone carries the current shape over.
gcurve* gellipse::new_instance() const { return new (std::nothrow) gellipse(); }

bool gellipse::conic_shape(GeoConicShape* out) const {
  *out = shape;
  return true;
}

gellipse* gellipse::clone() const { return new (std::nothrow) gellipse(shape); }
