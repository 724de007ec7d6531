/*
 * Classifies objects by class tag and flag bits to tell what fixes a figure's position and what
 * fixes its length scale, and reads the wanted and present lengths for the latter. The distance
 * test is shared by the scale test and the length reader, so both accept the same distances.
 */
#include "firmware/geometry/model/document/geo_scale_rules.h"

#include "firmware/geometry/model/objects/gobject.h"
#include "firmware/geometry/model/objects/relations/measured_relations.h"
#include "firmware/geometry/numerics/kernel/geo_point_ops.h"
#include "firmware/geometry/numerics/number/geo_number.h"

namespace {
constexpr int32_t kTagPoint = 7;
constexpr int32_t kTagBasicCircle = 4;
constexpr int32_t kTagCircle = 5;
constexpr int32_t kTagDistance = 29;
constexpr int32_t kTagVectorDifference = 48;
}  // namespace

bool geo_is_pinned_point(const gobject* o) { return o->class_tag() == kTagPoint && (o->flags2 & gflag2::kPinned); }

bool geo_distance_fixes_length(const gobject* o) {
  // The tag is tested first, since the cast to edge is valid only for a relation.
  return o->class_tag() == kTagDistance && edge_value_applicable(static_cast<const edge*>(o));
}

bool geo_is_scale_constraint(const gobject* o) {
  const int32_t tag = o->class_tag();
  if ((tag == kTagBasicCircle || tag == kTagCircle) && (o->flags1 & gflag1::kFixedSize)) return true;
  return geo_distance_fixes_length(o) || tag == kTagVectorDifference;
}

// A fixed circle counts as a scale constraint but gives false here. On false neither output is
// written, so callers must check the result first.
bool geo_length_fixed_by(const gobject* o, BcdWork* wanted, BcdWork* present) {
  if (geo_distance_fixes_length(o)) {
    const gdistance* d = static_cast<const gdistance*>(o);
    *wanted = d->relation_value();
    *present = d->measure();
    return true;
  }
  if (o->class_tag() != kTagVectorDifference) return false;
  const edge* v = static_cast<const edge*>(o);
  // A missing end gives a present length of zero. For a vector (3, 4) between ends (6, 8) and (0,
  // 0), wanted is 5 and present is 10.
  const GeoPoint ends = v->first_end && v->second_end ? geo_pt_sub(v->first_end->point(), v->second_end->point())
                                                      : GeoPoint{geo_num_zero(), geo_num_zero()};
  *wanted = geo_pt_length(v->vector());
  *present = geo_pt_length(ends);
  return true;
}
