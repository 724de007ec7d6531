// The line recipes that keep a line tangent to a conic: through a point of
// the line, or with the line's own direction.
#include "firmware/geometry/model/constructions/circle/circle_constructions.h"
#include "firmware/geometry/model/constructions/line/line_constructions.h"
#include "firmware/geometry/model/constructions/recipe_inputs.h"
#include "firmware/geometry/model/objects/gbasic_geomobj.h"
#include "firmware/geometry/model/objects/relations/edge.h"
#include "firmware/geometry/numerics/kernel/geo_conic.h"
#include "firmware/geometry/numerics/kernel/geo_conic_constructions.h"
#include "firmware/geometry/numerics/kernel/geo_conic_frame.h"
#include "firmware/geometry/numerics/kernel/geo_constructions.h"
#include "firmware/geometry/numerics/kernel/geo_point_ops.h"
#include "firmware/geometry/numerics/number/geo_constants.h"
#include "firmware/geometry/numerics/number/geo_number.h"

namespace {
// The input's conic in its own frame, where the recipes work: the tangent
// of a 400 x 300 ellipse, of one of 4E-6 x 3E-6 or of one near 1E6 is found
// on the unit circle and carried back. False when the object holds no
// conic with a frame (a pair of lines, an axis of no length).
bool frame_of(const gobject* conic, GeoConicFrame* frame) {
  GeoConicShape shape;
  return conic && conic->conic_shape(&shape) && geo_conic_frame_of(shape, frame);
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

// The tangents from the point q of the frame, as the frame's lines.
int32_t tangents_from(const GeoConicFrame& frame, const GeoPoint& q, GeoLine lines[2]) {
  int32_t flag = 0;
  const int32_t count =
      geo_conic_tangents_through(geo_conic_frame_dual(frame), q.x, q.y, kGeoOne, &flag, &lines[0], &lines[1]);
  return flag ? 0 : count;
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

int32_t construct_l_tp_tangent_to_conic::branch_of(const GeoLine& l, const GeoConicFrame& frame) const {
  const GeoPoint q = geo_conic_frame_reference(frame);
  const GeoPoint p = geo_conic_frame_point_in(frame, point_input->point());
  const GeoConicMatrix dual = geo_conic_frame_dual(frame);
  // The pole of l, homogeneous: T - P scaled by t3 is (t1 - t3 Px, t2 - t3 Py);
  // a touching point at infinity (t3 = 0) counts as the direction (t1, t2).
  const BcdWork t3 = polar_row(dual, l, 2);
  const GeoPoint to_touch{geo_num_sub(polar_row(dual, l, 0), geo_num_mul(t3, p.x)),
                          geo_num_sub(polar_row(dual, l, 1), geo_num_mul(t3, p.y))};
  const GeoPoint from = geo_pt_sub(p, q);
  const BcdWork side = geo_pt_cross(from, to_touch);
  const bool negative = geo_num_is_negative(side) != geo_num_is_negative(t3);
  const BcdWork size = geo_num_mul(geo_pt_max_abs(from), geo_pt_max_abs(to_touch));
  return negative && !geo_num_near_zero(side, size, num_digits_ulps(10)) ? -1 : 1;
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
  GeoConicFrame frame;
  if (point_input && frame_of(conic_input, &frame))
    branch = branch_of(geo_conic_frame_line_in(frame, target->params()), frame);
}

void construct_l_tp_tangent_to_conic::record_side() {
  if (!target || !incidence || !tangency || !target->is_defined()) return;
  point_input = incidence->other_end(target);
  conic_input = tangency->other_end(target);
  const gbasic_geomobj::TangentSide& last = target->tangent_side;
  if (last.branch != 0 && last.point == point_input && last.conic == conic_input) return;
  GeoConicFrame frame;
  if (!point_input || !frame_of(conic_input, &frame)) return;
  const GeoPoint q = geo_conic_frame_point_in(frame, point_input->point());
  GeoLine lines[2];
  if (geo_conic_frame_on_curve(frame, q) || tangents_from(frame, q, lines) < 1) return;
  target->tangent_side = {point_input, conic_input, branch_of(geo_conic_frame_line_in(frame, target->params()), frame)};
}

void construct_l_tp_tangent_to_conic::compute() {
  if (!target || !point_input) return;
  GeoConicFrame frame;
  if (!frame_of(conic_input, &frame)) {
    invalidate_result();
    return;
  }
  const GeoPoint q = geo_conic_frame_point_in(frame, point_input->point());
  GeoLine line;
  // A point on the conic has the one tangent there; the side stays for the
  // way out, as it does inside, where there is none.
  target->tangent_side = {point_input, conic_input, branch};
  if (geo_conic_frame_on_curve(frame, q)) {
    if (geo_conic_frame_line_out(frame, polar(geo_conic_frame_matrix(frame), q), &line))
      target->set_line(line);
    else
      invalidate_result();
    return;
  }
  GeoLine lines[2];
  const int32_t count = tangents_from(frame, q, lines);
  // Only a tangent touching on the recorded side: the other one would make
  // the line jump.
  for (int32_t k = 0; k < count; ++k) {
    if (branch_of(lines[k], frame) == branch && geo_conic_frame_line_out(frame, lines[k], &line)) {
      target->set_line(line);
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
  GeoConicFrame frame;
  if (!frame_of(conic_input, &frame)) {
    invalidate_result();
    return;
  }
  const GeoLine now = target->params();
  // The line in the frame, its normal made a unit there: the tangents with
  // that normal are then the ones of a unit problem, c near 1.
  const GeoLine in = geo_conic_frame_line_in(frame, now);
  const BcdWork length = geo_pt_length({in.a, in.b});
  if (geo_num_kind(length) != kGeoFinite || num_is_zero(length)) {
    invalidate_result();
    return;
  }
  const BcdWork a = geo_num_div_plain(in.a, length), b = geo_num_div_plain(in.b, length);
  // Tangent lines (a, b, c) with the present a and b.
  const BcdWork row_a[3] = {kGeoOne, geo_num_zero(), geo_num_zero()};
  const BcdWork row_b[3] = {geo_num_zero(), kGeoOne, geo_num_zero()};
  GeoLine l1, l2;
  int32_t flag = 0;
  const int32_t count = geo_conic_tangents_2lin(geo_conic_frame_dual(frame), row_a, a, row_b, b, &flag, &l1, &l2);
  if (count <= 0 || flag) {
    invalidate_result();
    return;
  }
  // Back in the plane the normal is the present one: only c changes, by
  // the frame's offset of the origin.
  const BcdWork shift = geo_pt_dot({now.a, now.b}, frame.origin);
  const auto plane_c = [&](const GeoLine& l) { return geo_num_sub(geo_num_mul(l.c, length), shift); };
  BcdWork c = plane_c(l1);
  if (count == 2) {
    const BcdWork c2 = plane_c(l2);
    if (geo_num_less(geo_num_abs(geo_num_sub(c2, now.c)), geo_num_abs(geo_num_sub(c, now.c)))) c = c2;
  }
  target->set_line({now.a, now.b, c});
}
