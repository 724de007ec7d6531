#include "firmware/geometry/model/constructions/recipe_residuals.h"

#include "firmware/geometry/model/constructions/circle/circle_constructions.h"
#include "firmware/geometry/model/objects/gobject.h"
#include "firmware/geometry/model/objects/relations/edge.h"
#include "firmware/geometry/numerics/kernel/geo_distances.h"
#include "firmware/geometry/numerics/kernel/geo_point_ops.h"
#include "firmware/geometry/numerics/number/geo_number.h"

namespace {
constexpr int32_t kKindPoint = 7;
// 1E-12 of the figure's size: some thousand times the rounding of a
// length of it.
constexpr uint32_t kResidualUlps = num_digits_ulps(12);
// A residual is no finer than the last digit of the coordinates it is taken
// from: within one unit of it, a recomputed figure would only move in that
// digit.
constexpr uint32_t kGrainUlps = 1;

// The figure's own size that a recipe's relations are judged at: the
// largest distance among the points that place its result and its inputs
// (points, centres, the ends of segments, rays and vectors) and their
// largest radius. Far from the origin a small figure's residuals are
// small too: the size of the coordinates would call a whole drag of it
// nothing.
class FigureSize {
 public:
  void add(const gobject* o) {
    if (!o || !o->is_defined()) return;
    if (o->kind_code() == kKindPoint) {
      add_point(o->point());
    } else if (geo_cons_circular(o)) {
      add_point(o->point());
      size_ = geo_num_max(size_, geo_num_abs(o->radius()));
    } else if (geo_cons_linear(o)) {
      coordinates_ = geo_num_max(coordinates_, geo_num_abs(o->params().c));
      const gobject* ends[] = {o->segment_start(), o->segment_end()};
      for (const gobject* end : ends)
        if (end && end->is_defined()) add_point(end->point());
    }
  }
  BcdWork size() const { return size_; }
  // The largest coordinate: the residuals' own rounding is of its last
  // digit.
  BcdWork coordinates() const { return coordinates_; }

 private:
  void add_point(const GeoPoint& p) {
    coordinates_ = geo_num_max(coordinates_, geo_num_max(geo_num_abs(p.x), geo_num_abs(p.y)));
    for (int i = 0; i < count_; ++i) size_ = geo_num_max(size_, geo_pt_distance_exact(p, points_[i]));
    if (count_ < kMost) points_[count_++] = p;
  }
  static constexpr int kMost = 12;
  GeoPoint points_[kMost];
  int count_ = 0;
  BcdWork size_ = geo_num_zero();
  BcdWork coordinates_ = geo_num_zero();
};

// A segment, ray or vector runs from its first point towards its second
// along its carrier's direction (b, -a): an end lying on the carrier the
// other way round (a direction typed 180 degrees away) does not hold, so
// that its recipe turns it.
bool runs_with_carrier(const gobject* point, const gobject* line, const BcdWork& size) {
  const gobject *from = line->segment_start(), *to = line->segment_end();
  if ((point != from && point != to) || !from || !to || !from->is_defined() || !to->is_defined()) return true;
  const GeoLine l = line->params();
  const BcdWork along = geo_pt_dot(geo_pt_sub(to->point(), from->point()), {l.b, geo_num_neg(l.a)});
  return !geo_num_is_negative(along) || geo_num_near_zero(along, size, kResidualUlps) != 0;
}

// The incidence of the point p with the other end holds to the figure's
// size. The residuals are taken without the plane's cancelling sums, which
// call every difference under 1E-12 of the coordinates 0.
bool incidence_holds(const gobject* point, const gobject* other, const FigureSize& figure) {
  const BcdWork size = figure.size();
  const GeoPoint p = point->point();
  BcdWork residual;
  if (geo_cons_linear(other)) {
    const GeoLine l = other->params();
    residual = geo_num_add(geo_pt_dot(p, {l.a, l.b}), l.c);
    if (!runs_with_carrier(point, other, size)) return false;
  } else if (geo_cons_circular(other)) {
    residual = geo_num_sub(geo_pt_distance_exact(p, other->point()), geo_num_abs(other->radius()));
  } else {
    return false;
  }
  return geo_num_near_zero(residual, size, kResidualUlps) != 0 ||
         geo_num_near_zero(residual, figure.coordinates(), kGrainUlps) != 0;
}
}  // namespace

bool geo_cons_incidences_hold(const gobject* result, edge* const* relations, int count) {
  if (!result || !result->is_defined() || count <= 0) return false;
  FigureSize figure;
  figure.add(result);
  for (int i = 0; i < count; ++i) figure.add(relations[i] ? relations[i]->other_end(result) : nullptr);
  for (int i = 0; i < count; ++i) {
    const edge* r = relations[i];
    if (!r || r->class_tag() != kTraits_gincidence.tag) return false;
    const gobject* other = r->other_end(result);
    if (!other || !other->is_defined()) return false;
    const bool point_result = result->kind_code() == kKindPoint;
    if (!point_result && other->kind_code() != kKindPoint) return false;
    if (!(point_result ? incidence_holds(result, other, figure) : incidence_holds(other, result, figure))) return false;
  }
  return true;
}
