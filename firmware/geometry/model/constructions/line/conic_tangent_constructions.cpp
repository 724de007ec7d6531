// The line recipes that keep a line tangent to a conic: through a point of
// the line, or with the line's own direction.
#include "firmware/geometry/model/constructions/circle/circle_constructions.h"
#include "firmware/geometry/model/constructions/line/line_constructions.h"
#include "firmware/geometry/model/constructions/recipe_inputs.h"
#include "firmware/geometry/model/objects/gbasic_geomobj.h"
#include "firmware/geometry/model/objects/relations/edge.h"
#include "firmware/geometry/numerics/kernel/geo_conic.h"
#include "firmware/geometry/numerics/kernel/geo_conic_constructions.h"
#include "firmware/geometry/numerics/kernel/geo_constructions.h"
#include "firmware/geometry/numerics/kernel/geo_point_ops.h"
#include "firmware/geometry/numerics/number/geo_constants.h"
#include "firmware/geometry/numerics/number/geo_number.h"

namespace {
constexpr uint32_t kConicEllipse = 0;
constexpr uint32_t kConicHyperbola = 1;
constexpr uint32_t kConicParabola = 2;

// The input's conic matrix and its line form (the inverse); false when the
// object holds no conic or the matrix cannot be inverted.
bool dual_of(const gobject* conic, GeoConicMatrix* m, GeoConicMatrix* dual) {
  GeoConicShape shape;
  if (!conic || !conic->conic_shape(&shape)) return false;
  geo_conic_unit_circle_matrix(m);
  geo_conic_shape_to_matrix(shape, m);
  return geo_conic_matrix_inverse(*m, dual) != 0;
}

// Row k of a conic's matrix times (a, b, c): a coordinate of the polar of
// the point (a, b, c), or, with the line form, of the pole of the line.
BcdWork polar_row(const GeoConicMatrix& m, const GeoLine& v, int k) {
  return geo_num_add(geo_num_add(geo_num_mul(m.m[3 * k], v.a), geo_num_mul(m.m[3 * k + 1], v.b)),
                     geo_num_mul(m.m[3 * k + 2], v.c));
}

// The polar line of p: the tangent at p when p lies on the conic.
GeoLine polar(const GeoConicMatrix& m, const GeoPoint& p) {
  const GeoLine point{p.x, p.y, kGeoOne};
  return {polar_row(m, point, 0), polar_row(m, point, 1), polar_row(m, point, 2)};
}

GeoLine unit(GeoLine l) {
  geo_line_normalize(&l);
  return l;
}
}  // namespace

// ---- tangent through a point ----------------------------------------------------------

construct_l_tp_tangent_to_conic::construct_l_tp_tangent_to_conic(edge* i, edge* t, gobject* result)
    : incidence(i), tangency(t), target(geo_cons_basic(result)) {}
gobject* construct_l_tp_tangent_to_conic::result() const { return target; }
void construct_l_tp_tangent_to_conic::invalidate_result() { geo_cons_invalidate(target); }
void construct_l_tp_tangent_to_conic::set_result_style() { geo_cons_set_weight(target, 1); }
bool construct_l_tp_tangent_to_conic::inputs_defined() const {
  return geo_cons_defined(point_input) && geo_cons_defined(conic_input) && geo_cons_defined(tangency) &&
         geo_cons_defined(incidence);
}

int32_t construct_l_tp_tangent_to_conic::branch_of(const GeoLine& l, const GeoConicMatrix& dual) const {
  GeoConicShape shape;
  GeoPoint q{geo_num_zero(), geo_num_zero()};
  if (conic_input && conic_input->conic_shape(&shape)) {
    if (shape.kind == kConicEllipse || shape.kind == kConicHyperbola) q = shape.p0;
    if (shape.kind == kConicParabola) q = shape.p1;  // the focus
  }
  const GeoPoint p = point_input->point();
  // The pole of l, homogeneous: T - P scaled by t3 is (t1 - t3 Px, t2 - t3 Py);
  // a touching point at infinity (t3 = 0) counts as the direction (t1, t2).
  const BcdWork t3 = polar_row(dual, l, 2);
  const GeoPoint to_touch{geo_num_sub(polar_row(dual, l, 0), geo_num_mul(t3, p.x)),
                          geo_num_sub(polar_row(dual, l, 1), geo_num_mul(t3, p.y))};
  const BcdWork side = geo_pt_cross(geo_pt_sub(p, q), to_touch);
  const bool negative = geo_num_is_negative(side) != geo_num_is_negative(t3);
  return negative && !geo_num_is_zero(side) ? -1 : 1;
}

void construct_l_tp_tangent_to_conic::attach_to_relation_end() {
  if (!target) return;
  point_input = geo_cons_attach_input(incidence, target);
  conic_input = geo_cons_attach_input(tangency, target);
  // The side the line was last computed on holds: read from the line after
  // its point moved, it would be the old touching point's side seen from
  // the new point, the other tangent after a large step.
  const gbasic_geomobj::TangentSide& last = target->tangent_side;
  if (last.branch != 0 && last.point == point_input && last.conic == conic_input) {
    branch = last.branch;
    return;
  }
  GeoConicMatrix m, dual;
  if (point_input && dual_of(conic_input, &m, &dual)) branch = branch_of(target->params(), dual);
}

void construct_l_tp_tangent_to_conic::record_side() {
  if (!target || !incidence || !tangency || !target->is_defined()) return;
  point_input = incidence->other_end(target);
  conic_input = tangency->other_end(target);
  const gbasic_geomobj::TangentSide& last = target->tangent_side;
  if (last.branch != 0 && last.point == point_input && last.conic == conic_input) return;
  GeoConicMatrix m, dual;
  if (!point_input || !dual_of(conic_input, &m, &dual)) return;
  const GeoPoint p = point_input->point();
  if (geo_num_is_zero(geo_conic_matrix_eval(m, p))) return;
  GeoLine lines[2];
  int32_t flag = 0;
  if (geo_conic_tangents_through(dual, p.x, p.y, kGeoOne, &flag, &lines[0], &lines[1]) < 1 || flag) return;
  target->tangent_side = {point_input, conic_input, branch_of(target->params(), dual)};
}

void construct_l_tp_tangent_to_conic::compute() {
  if (!target || !point_input) return;
  GeoConicMatrix m, dual;
  if (!dual_of(conic_input, &m, &dual)) {
    invalidate_result();
    return;
  }
  const GeoPoint p = point_input->point();
  // A point on the conic has the one tangent there; the side stays for the
  // way out, as it does inside, where there is none.
  target->tangent_side = {point_input, conic_input, branch};
  if (geo_num_is_zero(geo_conic_matrix_eval(m, p))) {
    target->set_line(unit(polar(m, p)));
    return;
  }
  GeoLine lines[2];
  int32_t flag = 0;
  const int32_t count = geo_conic_tangents_through(dual, p.x, p.y, kGeoOne, &flag, &lines[0], &lines[1]);
  // Only a tangent touching on the recorded side: the other one would make
  // the line jump.
  for (int32_t k = 0; !flag && k < count; ++k) {
    const GeoLine candidate = unit(lines[k]);
    if (branch_of(candidate, dual) == branch) {
      target->set_line(candidate);
      return;
    }
  }
  invalidate_result();
}

// ---- tangent with the line's direction ------------------------------------------------

construct_l_tangent_to_conic::construct_l_tangent_to_conic(edge* t, gobject* result)
    : tangency(t), target(geo_cons_basic(result)) {}
gobject* construct_l_tangent_to_conic::result() const { return target; }
void construct_l_tangent_to_conic::invalidate_result() { geo_cons_invalidate(target); }
void construct_l_tangent_to_conic::set_result_style() { geo_cons_set_weight(target, 1); }
bool construct_l_tangent_to_conic::inputs_defined() const {
  return geo_cons_defined(conic_input) && geo_cons_defined(tangency);
}

void construct_l_tangent_to_conic::attach_to_relation_end() {
  if (target) conic_input = tangency ? tangency->other_end(target) : nullptr;
}

void construct_l_tangent_to_conic::compute() {
  if (!target) return;
  GeoConicMatrix m, dual;
  if (!dual_of(conic_input, &m, &dual)) {
    invalidate_result();
    return;
  }
  const GeoLine now = target->params();
  // Tangent lines (a, b, c) with the present a and b.
  const BcdWork row_a[3] = {kGeoOne, geo_num_zero(), geo_num_zero()};
  const BcdWork row_b[3] = {geo_num_zero(), kGeoOne, geo_num_zero()};
  GeoLine l1, l2;
  int32_t flag = 0;
  const int32_t count = geo_conic_tangents_2lin(dual, row_a, now.a, row_b, now.b, &flag, &l1, &l2);
  if (count <= 0 || flag) {
    invalidate_result();
    return;
  }
  BcdWork c = l1.c;
  if (count == 2 && geo_num_less(geo_num_abs(geo_num_sub(l2.c, now.c)), geo_num_abs(geo_num_sub(l1.c, now.c))))
    c = l2.c;
  target->set_line({now.a, now.b, c});
}
