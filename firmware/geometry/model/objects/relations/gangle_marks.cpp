#include "firmware/geometry/model/objects/relations/gangle_marks.h"

#include <initializer_list>
#include <vector>

#include "firmware/geometry/model/gob_list.h"
#include "firmware/geometry/model/objects/relations/measured_relations.h"
#include "firmware/geometry/numerics/kernel/geo_distances.h"
#include "firmware/geometry/numerics/kernel/geo_point_ops.h"
#include "firmware/geometry/numerics/number/geo_constants.h"
#include "firmware/geometry/numerics/number/geo_number.h"

namespace {
constexpr int32_t kTagSegment = 10;
constexpr int32_t kTagAngle = 33;

GeoPoint normal(const gobject* o) {
  const GeoLine l = o->params();
  return {l.a, l.b};
}

// The point of `s` (a segment) that is not `shared`.
gobject* other_point(const gobject* s, const gobject* shared) {
  return s->segment_start() == shared ? s->segment_end() : s->segment_start();
}

gobject* shared_point(const gobject* s1, const gobject* s2) {
  for (gobject* p : {s1->segment_start(), s1->segment_end()})
    if (p && (p == s2->segment_start() || p == s2->segment_end())) return p;
  return nullptr;
}
}  // namespace

void gangle_orientation_flags(const gobject* l1, const gobject* l2, bool* flag_a, bool* flag_b) {
  const GeoPoint m = geo_midpoint(l1->base_point(), l2->base_point());
  const BcdWork p = geo_num_mul(geo_line_eval(m, l1->params()), geo_line_eval(m, l2->params()));
  const GeoPoint n1 = normal(l1), n2 = normal(l2);
  gobject* s = nullptr;
  const bool segments = l1->class_tag() == kTagSegment && l2->class_tag() == kTagSegment;
  if (segments && geo_num_less(geo_num_abs(p), geo_num_mul(kGeoZeroTolerance, kGeoZeroTolerance)))
    s = shared_point(l1, l2);
  bool a = false, b = false;
  if (s) {
    b = true;
    a = !geo_num_less(geo_num_zero(), geo_pt_dot(n1, n2));
    const gobject* q2 = other_point(l2, s);
    const gobject* q1 = other_point(l1, s);
    if (q1 && q2) {
      const GeoPoint v2 = geo_pt_sub(q2->point(), s->point());
      const GeoPoint v1 = geo_pt_sub(q1->point(), s->point());
      if (!geo_num_is_zero(geo_angle_between(v2, v1))) a = !a;
    }
  } else {
    a = geo_num_less(geo_num_zero(), p) != 0;
    b = geo_num_less(geo_num_zero(), geo_pt_cross(n1, n2)) != 0;
  }
  if (a) b = !b;
  *flag_a = a;
  *flag_b = b;
}

namespace {
struct NeighbourSearch {
  std::vector<const gangle*> entered;

  bool enter(const gangle* r) {
    for (const gangle* e : entered)
      if (e == r) return false;
    entered.push_back(r);
    return true;
  }

  gangle* from(gangle* r, gobject* stop) {
    for (gobject* end : {r->first_end, r->second_end}) {
      if (stop && end == stop) return nullptr;
      if (!end || !end->relations) continue;
      // Collected first: the nested searches walk the same lists.
      std::vector<gangle*> around;
      const CPListNode* node = end->relations->head();
      for (int32_t i = 0; node && i < end->relations->count; ++i, node = node->next) {
        gobject* o = *static_cast<gobject* const*>(node->element);
        if (o != r && o->class_tag() == kTagAngle && o->state() != kGeoStateRemoved)
          around.push_back(static_cast<gangle*>(o));
      }
      for (gangle* g : around) {
        if (g->mark_number != 0) return g;
        if (!enter(g)) continue;
        if (gangle* found = from(g, end)) return found;
      }
    }
    return nullptr;
  }
};
}  // namespace

gangle* gangle_find_marked_neighbour(gangle* relation, gobject* stop) {
  if (!relation) return nullptr;
  NeighbourSearch search;
  search.enter(relation);
  return search.from(relation, stop);
}
