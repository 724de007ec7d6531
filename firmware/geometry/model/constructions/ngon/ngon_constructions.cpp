/*
 * Places regular polygons from points tied to their vertices, and places points on the vertices of
 * a polygon already known. The polygon's state is its centre point, its first vertex point and its
 * vertex count, and each compute works through these by turning a point about the centre.
 * Attaching comes first: it finds the points and vertex numbers, or the polygon, that compute
 * later reads. When a needed object is null, compute returns without moving or marking anything.
 */
#include "firmware/geometry/model/constructions/ngon/ngon_constructions.h"

#include "firmware/geometry/model/constructions/circle/circle_constructions.h"
#include "firmware/geometry/model/constructions/recipe_inputs.h"
#include "firmware/geometry/model/objects/gbasic_geomobj.h"
#include "firmware/geometry/model/objects/gobject_flags.h"
#include "firmware/geometry/model/objects/polygons/gngon.h"
#include "firmware/geometry/model/objects/relations/plain_relations.h"
#include "firmware/geometry/numerics/kernel/geo_point_ops.h"
#include "firmware/geometry/numerics/kernel/geo_transform.h"
#include "firmware/geometry/numerics/number/geo_constants.h"
#include "firmware/geometry/numerics/number/geo_number.h"

namespace {
// The cast is unchecked, so a recipe's relation must be a gngon_point; a null relation counts as
// vertex 0.
int32_t vertex_number(const edge* r) { return r ? static_cast<int32_t>(static_cast<const gngon_point*>(r)->index) : 0; }

// 2 pi k / n.
BcdWork vertex_angle(int32_t k, int32_t n) {
  return geo_num_div(geo_num_mul(kGeoTwoPi, geo_num_from_int(k)), geo_num_from_int(n));
}

// The position written as {kind 7, x, y, 0} with the moved bit.
void place(gobject* o, const GeoPoint& p) {
  // An object that geo_cons_basic does not accept is passed over silently.
  if (gbasic_geomobj* b = geo_cons_basic(o)) b->init_point(p);
}

GeoPoint turned(const GeoPoint& p, const BcdWork& angle, const GeoPoint& centre) {
  return geo_xf_apply(geo_xf_rotation_about(angle, centre), p);
}
}  // namespace

ngon_recipe::ngon_recipe(gobject* polygon) : polygon_(static_cast<gngon*>(polygon)) {}

void ngon_recipe::invalidate_result() { geo_cons_invalidate(polygon_); }

void ngon_recipe::set_result_style() { geo_cons_set_weight(polygon_, 0); }

gobject* ngon_recipe::result() const { return polygon_; }

construct_ngon_p::construct_ngon_p(edge* r, gobject* polygon) : ngon_recipe(polygon), relation(r) {}

bool construct_ngon_p::inputs_defined() const { return geo_cons_defined(point); }

void construct_ngon_p::attach_to_relation_end() {
  point = geo_cons_attach_input(relation, polygon_);
  // The number is copied here, so a later change of the relation's index reaches compute only
  // after another attach.
  k = vertex_number(relation);
}

void construct_ngon_p::compute() {
  if (!polygon_ || !point || !polygon_->centre_point || !polygon_->first_vertex) return;
  const GeoPoint c = polygon_->centre_point->point();
  // The centre stays where it is and only the first vertex moves. Vertex k lies at -2 pi k / n
  // from the first, so the turn back is positive: with n = 4 and k = 1 the point is turned by pi /
  // 2.
  place(polygon_->first_vertex, turned(point->point(), vertex_angle(k, polygon_->vertex_count), c));
  polygon_->set_defined(true);
}

construct_ngon_p_p::construct_ngon_p_p(edge* r1, edge* r2, gobject* polygon)
    : ngon_recipe(polygon), relation1(r1), relation2(r2) {}

bool construct_ngon_p_p::inputs_defined() const { return geo_cons_defined(point1) && geo_cons_defined(point2); }

void construct_ngon_p_p::attach_to_relation_end() {
  point1 = geo_cons_attach_input(relation1, polygon_);
  point2 = geo_cons_attach_input(relation2, polygon_);
  k1 = vertex_number(relation1);
  k2 = vertex_number(relation2);
}

void construct_ngon_p_p::compute() {
  if (!polygon_ || !point1 || !point2 || !polygon_->centre_point || !polygon_->first_vertex) return;
  const int32_t n = polygon_->vertex_count;
  const GeoPoint p1 = point1->point(), p2 = point2->point();
  int32_t m = k2 - k1;
  // Counts the steps from k1 round to k2, wrapping past the last vertex: k1 = 3, k2 = 0, n = 4
  // gives -3 + 4 = 1. One addition is enough only while both numbers lie in 0 to n - 1.
  if (m < 0) m += n;
  const BcdWork theta = vertex_angle(m, n);
  // The base angle of the isosceles triangle of centre and chord. It turns negative past half a
  // turn, which puts the centre on the other side of the chord: n = 4, m = 3 gives -pi / 4.
  const BcdWork beta = geo_num_mul(geo_num_sub(kGeoPi, theta), kGeoHalf);
  const GeoPoint h = {geo_num_mul(geo_num_sub(p1.x, p2.x), kGeoHalf), geo_num_mul(geo_num_sub(p1.y, p2.y), kGeoHalf)};
  const GeoPoint mid = geo_pt_add(p2, h);
  const BcdWork s = geo_pt_length(h);
  // The half chord turned by a quarter turn; its direction fixes which side a positive height
  // means, so it must agree with the negative turning sense of the vertices.
  GeoPoint normal = {geo_num_neg(h.y), h.x};
  geo_pt_unit(&normal);
  // At a quarter turn the tangent is infinite: the centre stays on the chord.
  const bool vertical = geo_num_less(geo_num_abs(geo_num_sub(beta, kGeoHalfPi)), kGeoZeroTolerance) ||
                        geo_num_less(geo_num_abs(geo_num_add(beta, kGeoHalfPi)), kGeoZeroTolerance);
  const BcdWork height = vertical ? geo_num_zero() : geo_num_mul(geo_num_tan(beta), s);
  // For n = 4, k1 = 0, k2 = 1, p1 = (1, 0), p2 = (0, -1): mid is (0.5, -0.5), the height equals s,
  // and the centre comes out at (0, 0).
  const GeoPoint c = {geo_num_add(mid.x, geo_num_mul(height, normal.x)),
                      geo_num_add(mid.y, geo_num_mul(height, normal.y))};
  place(polygon_->centre_point, c);
  place(polygon_->first_vertex, turned(p1, vertex_angle(k1, n), c));
  polygon_->set_defined(true);
}

construct_c_ngon_special_point::construct_c_ngon_special_point(edge* r, gobject* point) : relation(r), point_(point) {}

bool construct_c_ngon_special_point::inputs_defined() const { return geo_cons_defined(polygon); }

void construct_c_ngon_special_point::invalidate_result() { geo_cons_invalidate(point_); }

void construct_c_ngon_special_point::set_result_style() { geo_cons_set_weight(point_, 0); }

void construct_c_ngon_special_point::attach_to_relation_end() { polygon = geo_cons_attach_input(relation, point_); }

void construct_c_ngon_special_point::compute() {
  // The class tag is tested before the cast; for an object of another class the point is left
  // untouched.
  const gngon* p = polygon && polygon->class_tag() == 54 ? static_cast<const gngon*>(polygon) : nullptr;
  if (!p || !p->centre_point || !p->first_vertex) return;
  // Negative because this goes from the first vertex to vertex k, the opposite way to
  // construct_ngon_p. The number is read from the relation at each compute, not kept from
  // attaching.
  const BcdWork angle = geo_num_neg(vertex_angle(vertex_number(relation), p->vertex_count));
  place(point_, turned(p->first_vertex->point(), angle, p->centre_point->point()));
  point_->set_defined(true);
}
