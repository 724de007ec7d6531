#include "firmware/geometry/model/constructions/recipe_residuals.h"

#include "firmware/geometry/model/constructions/circle/circle_constructions.h"
#include "firmware/geometry/model/objects/gobject.h"
#include "firmware/geometry/model/objects/relations/edge.h"
#include "firmware/geometry/numerics/kernel/geo_distances.h"
#include "firmware/geometry/numerics/kernel/geo_point_ops.h"
#include "firmware/geometry/numerics/number/geo_number.h"

namespace {
constexpr int32_t kKindPoint = 7;
// 1E-12 of the size: some thousand times the rounding of a coordinate.
constexpr uint32_t kResidualUlps = num_digits_ulps(12);

BcdWork size_of(const GeoPoint& p, const BcdWork& size) {
  return geo_num_max(size, geo_num_max(geo_num_abs(p.x), geo_num_abs(p.y)));
}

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

// The incidence of the point p with the other end holds to the size of all
// the numbers it reads.
bool incidence_holds(const gobject* point, const gobject* other) {
  const GeoPoint p = point->point();
  BcdWork size = size_of(p, geo_num_from_int(1));
  BcdWork residual;
  if (geo_cons_linear(other)) {
    const GeoLine l = other->params();
    size = geo_num_max(size, geo_num_abs(l.c));
    residual = geo_line_eval(p, l);
    if (!runs_with_carrier(point, other, size)) return false;
  } else if (geo_cons_circular(other)) {
    const GeoPoint c = other->point();
    const BcdWork r = other->radius();
    size = geo_num_max(size_of(c, size), geo_num_abs(r));
    residual = geo_num_sub(geo_pt_distance(p, c), geo_num_abs(r));
  } else {
    return false;
  }
  return geo_num_near_zero(residual, size, kResidualUlps) != 0;
}
}  // namespace

bool geo_cons_incidences_hold(const gobject* result, edge* const* relations, int count) {
  if (!result || !result->is_defined() || count <= 0) return false;
  for (int i = 0; i < count; ++i) {
    const edge* r = relations[i];
    if (!r || r->class_tag() != kTraits_gincidence.tag) return false;
    const gobject* other = r->other_end(result);
    if (!other || !other->is_defined()) return false;
    const bool point_result = result->kind_code() == kKindPoint;
    if (!point_result && other->kind_code() != kKindPoint) return false;
    if (!(point_result ? incidence_holds(result, other) : incidence_holds(other, result))) return false;
  }
  return true;
}
