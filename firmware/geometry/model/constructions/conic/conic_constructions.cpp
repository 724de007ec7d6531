/*
 * Recomputes ellipses and other conics from points they must pass through, be centred on or have
 * as axis ends, and places points at a conic's centre or axis ends. The conic recipes share one
 * compute, which hands the target's present shape to make_shape, so whatever the inputs leave open
 * is carried over from the last shape. The point recipe works the other way round: it reads a
 * conic and moves a point. Its axis and side are chosen while it is being attached, and later
 * computations reuse them.
 */
#include "firmware/geometry/model/constructions/conic/conic_constructions.h"

#include "firmware/geometry/model/constructions/circle/circle_constructions.h"
#include "firmware/geometry/model/constructions/recipe_inputs.h"
#include "firmware/geometry/model/objects/conics/gellipse3points.h"
#include "firmware/geometry/model/objects/gbasic_geomobj.h"
#include "firmware/geometry/model/objects/relations/edge.h"
#include "firmware/geometry/numerics/kernel/geo_conic_constructions.h"
#include "firmware/geometry/numerics/kernel/geo_conic_points.h"
#include "firmware/geometry/numerics/kernel/geo_distances.h"
#include "firmware/geometry/numerics/kernel/geo_point_ops.h"
#include "firmware/geometry/numerics/number/geo_constants.h"
#include "firmware/geometry/numerics/number/geo_number.h"

namespace {
GeoConicShape moved(const GeoConicShape& s, const GeoPoint& d) {
  return geo_conic_shape_make(geo_pt_add(s.p0, d), geo_pt_add(s.p1, d), geo_pt_add(s.p2, d), s.kind);
}

GeoPoint mirror(const GeoPoint& c, const GeoPoint& p) { return geo_pt_sub(geo_pt_scale(c, kGeoTwo), p); }
}  // namespace

// ---- conic results ---------------------------------------------------------------------

conic_construction::conic_construction(edge* r1, edge* r2, edge* r3, gobject* result)
    : relation{r1, r2, r3}, target(dynamic_cast<gellipse*>(result)) {}

// Empty relation slots are skipped, so recipes with fewer than three relations share this test.
bool conic_construction::inputs_defined() const {
  for (int i = 0; i < 3; ++i)
    if (relation[i] && !geo_cons_defined(input[i])) return false;
  return true;
}

void conic_construction::invalidate_result() { geo_cons_invalidate(target); }

// The new shape is built in a local because make_shape still reads the old one while filling it. A
// recipe that writes nothing leaves the default shape to be recorded.
void conic_construction::compute() {
  if (!target) return;
  GeoConicShape out;
  geo_conic_shape_default(&out);
  make_shape(target->shape, &out);
  geo_copy_conic_record(&target->shape, out);
  target->change |= gchange::kMoved;
}

void conic_construction::set_result_style() { geo_cons_set_weight(target, 0); }

// Fills the inputs that at() reads; an empty slot gets a null input, for which at() yields a
// value-initialised point.
void conic_construction::attach_to_relation_end() {
  if (!target) return;
  for (int i = 0; i < 3; ++i) input[i] = relation[i] ? geo_cons_attach_input(relation[i], target) : nullptr;
}

gobject* conic_construction::result() const { return target; }

GeoPoint conic_construction::at(int i) const { return input[i] ? input[i]->point() : GeoPoint{}; }

void construct_ellipse_ax::make_shape(const GeoConicShape& s, GeoConicShape* out) const {
  *out = moved(s, geo_pt_sub(at(0), axis ? s.p1 : s.p2));
}

void construct_ellipse_c::make_shape(const GeoConicShape& s, GeoConicShape* out) const {
  *out = moved(s, geo_pt_sub(at(0), s.p0));
}

// A parabola keeps its focus and the direction of its directrix; an ellipse or hyperbola keeps
// both foci. Only the remaining size is fitted to the point.
void construct_central_conic_oncurve::make_shape(const GeoConicShape& s, GeoConicShape* out) const {
  const GeoPoint p = at(0);
  if (s.kind == kGeoConicParabola) {
    GeoPoint focus;
    GeoLine directrix;
    geo_conic_parabola_directrix(s, &focus, &directrix);
    const BcdWork r = geo_pt_length(geo_pt_sub(p, focus));
    const BcdWork e = geo_line_eval(p, directrix);
    // The directrix moves parallel so that p keeps its side and lies as far
    // from it as from the focus.
    const BcdWork t = geo_num_is_negative(e) || geo_num_is_zero(e) ? geo_num_add(e, r) : geo_num_sub(e, r);
    // Subtracting t turns the point's signed distance e into r or -r. With r = 5, e = 2 gives t =
    // -3 and a new distance of 5, while e = -2 gives t = 3 and -5. A point on the directrix, e =
    // 0, ends at -r.
    directrix.c = geo_num_sub(directrix.c, t);
    *out = geo_conic_parabola_shape(focus, directrix);
  } else if (s.kind == kGeoConicEllipse || s.kind == kGeoConicHyperbola) {
    GeoPoint trailing, leading;
    geo_conic_foci(s, &trailing, &leading);
    *out = geo_conic_from_foci_point(trailing, leading, p, kind);
  }
}

void construct_ellipse_c_ax::make_shape(const GeoConicShape& s, GeoConicShape* out) const {
  const GeoPoint c = at(0), a = at(1);
  GeoPoint u1, u2;
  geo_conic_axis_vectors(s, &u1, &u2);
  geo_pt_unit(&u1);
  geo_pt_unit(&u2);
  const GeoPoint d = geo_pt_sub(a, c);
  const BcdWork d1 = geo_num_abs(geo_pt_dot(u1, d)), d2 = geo_num_abs(geo_pt_dot(u2, d));
  BcdWork la, lb;
  // With axes along x and y, la = 3, lb = 2, centre (0,0) and point (0,4), d1 = 0 is less than d2
  // = 4, so k = 3 and the other end becomes (-3,0). A tie keeps lb.
  geo_conic_semi_axes(s, &la, &lb);
  // The length of the axis the point does not lie along is kept.
  const BcdWork k = geo_num_less(d1, d2) ? la : lb;
  GeoPoint n{geo_num_neg(d.y), d.x};
  geo_pt_unit(&n);
  *out = geo_conic_shape_make(c, a, geo_pt_add(c, geo_pt_scale(n, k)), kGeoConicEllipse);
}

// The centre must see both ends at a right angle, so it is put at half their distance from their
// midpoint. The direction w comes from the old shape, which keeps the centre on its side when
// recomputed. For ends (4,0) and (0,0) with w = (0,1), h = 2 and the centre is (2,2).
void construct_ellipse_ax_ax::make_shape(const GeoConicShape& s, GeoConicShape* out) const {
  const GeoPoint a1 = at(0), a2 = at(1);
  const GeoPoint m = geo_pt_scale(geo_pt_add(a1, a2), kGeoHalf);
  const GeoPoint mc = geo_pt_scale(geo_pt_add(s.p1, s.p2), kGeoHalf);
  GeoPoint w = geo_pt_sub(s.p0, mc);
  geo_pt_unit(&w);
  const BcdWork h = geo_pt_length(geo_pt_sub(a2, m));
  *out = geo_conic_shape_make(geo_pt_add(m, geo_pt_scale(w, h)), a1, a2, kGeoConicEllipse);
}

void construct_ellipse_c_ax_ax::make_shape(const GeoConicShape&, GeoConicShape* out) const {
  *out = geo_conic_shape_make(at(0), at(1), at(2), kGeoConicEllipse);
}

// Returns 1 when p1 is the nearer end or on a tie, 0 for p2, matching how construct_ellipse_ax
// reads its axis.
int32_t geo_conic_pick_axis_end(const GeoConicShape& s, const GeoPoint& p) {
  const BcdWork d1 = geo_pt_length(geo_pt_sub(p, s.p1)), d2 = geo_pt_length(geo_pt_sub(p, s.p2));
  return geo_num_less(d2, d1) ? 0 : 1;
}

// ---- points on a conic -----------------------------------------------------------------

construct_c_ellipse_special_point::construct_c_ellipse_special_point(edge* r, gobject* result, bool centre)
    : relation(r), target(result) {
  // The conic is attached here, not in attach_to_relation_end, because pick_axis below already
  // needs its shape.
  conic = geo_cons_attach_input(r, result);
  // A three-point ellipse knows which axis each of its points ends.
  const gellipse3points* three = dynamic_cast<const gellipse3points*>(conic);
  if (centre)
    axis = 0;
  else if (three)
    axis = result && result == three->second_axis_object ? 2 : 1;
  else
    axis = pick_axis();
}

GeoConicShape construct_c_ellipse_special_point::shape() const {
  GeoConicShape s;
  geo_conic_shape_default(&s);
  if (conic) conic->conic_shape(&s);
  return s;
}

// Compares the point's offset from the centre, projected on each half axis. The products are not
// divided by the axis lengths, so a longer axis weighs more: half axes (5,0) and (0,2) with offset
// (1,2) give 5 against 4, hence axis 1. Ties give 2.
int32_t construct_c_ellipse_special_point::pick_axis() const {
  if (!target) return 2;
  const GeoConicShape s = shape();
  const GeoPoint r = geo_pt_sub(target->point(), s.p0);
  const BcdWork t1 = geo_num_abs(geo_pt_dot(r, geo_pt_sub(s.p1, s.p0)));
  const BcdWork t2 = geo_num_abs(geo_pt_dot(r, geo_pt_sub(s.p2, s.p0)));
  return geo_num_less(t2, t1) ? 1 : 2;
}

// A point exactly level with the centre counts as the far side, -1, since only a strictly positive
// product gives 1.
int32_t construct_c_ellipse_special_point::pick_side(int32_t index) const {
  if (!target) return 1;
  const GeoConicShape s = shape();
  const GeoPoint a = index == 1 ? s.p1 : s.p2;
  const BcdWork d = geo_pt_dot(geo_pt_sub(a, s.p0), geo_pt_sub(target->point(), s.p0));
  return geo_num_less(geo_num_zero(), d) ? 1 : -1;
}

bool construct_c_ellipse_special_point::inputs_defined() const { return geo_cons_defined(conic); }

void construct_c_ellipse_special_point::invalidate_result() { geo_cons_invalidate(target); }

void construct_c_ellipse_special_point::set_result_style() { geo_cons_set_weight(target, 0); }

void construct_c_ellipse_special_point::attach_to_relation_end() {
  if (conic) conic->adjust_to_input(relation);
  // Recorded once so that the point stays on its end of the axis when the conic moves later. The
  // centre, axis 0, has no side.
  if (axis != 0) side = pick_side(axis);
}

void construct_c_ellipse_special_point::compute() {
  gbasic_geomobj* point = geo_cons_basic(target);
  if (!point || axis < 0 || axis > 2) return;
  const GeoConicShape s = shape();
  GeoPoint p = s.p0;
  if (axis != 0) {
    const GeoPoint& end = axis == 1 ? s.p1 : s.p2;
    // The opposite end is not stored in the shape, so it is reflected through the centre: centre
    // (2,1) and end (5,1) give (-1,1).
    p = side == -1 ? mirror(s.p0, end) : end;
  }
  point->set_point(p);
}
