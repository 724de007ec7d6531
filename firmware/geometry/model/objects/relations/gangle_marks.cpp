/*
 * Works out which angle between two lines a relation means, and handles the chevrons that mark
 * parallel lines. The orientation flags come from the lines' equations and base points, with a
 * separate path for segments joined at an end. The neighbour search goes from relation to relation
 * through the relation lists of their ends until one with a mark number turns up. Drawing uses the
 * mark number and keeps one piece of state between calls, mark_anchor, which lines up the marks on
 * two infinite lines.
 */
#include "firmware/geometry/model/objects/relations/gangle_marks.h"

#include <initializer_list>
#include <vector>

#include "firmware/geometry/model/gob_list.h"
#include "firmware/geometry/model/objects/relations/measured_relations.h"
#include "firmware/geometry/numerics/clip/geo_clip.h"
#include "firmware/geometry/numerics/draw/geo_draw_context.h"
#include "firmware/geometry/numerics/draw/geo_draw_lines.h"
#include "firmware/geometry/numerics/kernel/geo_distances.h"
#include "firmware/geometry/numerics/kernel/geo_point_ops.h"
#include "firmware/geometry/numerics/kernel/geo_rect.h"
#include "firmware/geometry/numerics/number/geo_constants.h"
#include "firmware/geometry/numerics/number/geo_number.h"
#include "firmware/geometry/ui/selection/geo_angle_units.h"

namespace {
constexpr int32_t kTagLine = 6;
constexpr int32_t kTagSegment = 10;
constexpr int32_t kTagRay = 11;
constexpr int32_t kTagVector = 13;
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

// Without a shared end, the signs of both line equations at the midpoint m of the base points
// decide flag A, and the cross product of the normals decides B, which is flipped when A is set.
// For x = 0 with base (0, 2) and y = 0 with base (4, 0), normals (1, 0) and (0, 1), m is (2, 1),
// the product is 2 and the cross product 1, so A is true and B ends false.
void gangle_orientation_flags(const gobject* l1, const gobject* l2, bool* flag_a, bool* flag_b) {
  const GeoPoint m = geo_midpoint(l1->base_point(), l2->base_point());
  const BcdWork p = geo_num_mul(geo_line_eval(m, l1->params()), geo_line_eval(m, l2->params()));
  const GeoPoint n1 = normal(l1), n2 = normal(l2);
  gobject* s = nullptr;
  const bool segments = l1->class_tag() == kTagSegment && l2->class_tag() == kTagSegment;
  // A midpoint that falls on one of the lines makes the sign of p meaningless. The bound is the
  // tolerance squared because p is a product of two evaluations.
  if (segments && geo_num_less(geo_num_abs(p), geo_num_mul(kGeoZeroTolerance, kGeoZeroTolerance)))
    s = shared_point(l1, l2);
  bool a = false, b = false;
  if (s) {
    b = true;
    a = !geo_num_less(geo_num_zero(), geo_pt_dot(n1, n2));
    const gobject* q2 = other_point(l2, s);
    const gobject* q1 = other_point(l1, s);
    if (q1 && q2) {
      // Both vectors start at the shared point, so they do not depend on the order in which each
      // segment stores its ends.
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
      // Depth first: with an unmarked neighbour ahead of a marked one, the search from the first
      // ends before the second is looked at. The current end is passed as the stop so that the
      // nested search does not come back through it.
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

namespace {
bool is_zero_point(const GeoPoint& p) { return geo_num_is_zero(p.x) && geo_num_is_zero(p.y); }
GeoPoint at(const gobject* o) { return o ? o->point() : GeoPoint{geo_num_zero(), geo_num_zero()}; }

// The angle between the normals folded into [0, pi/2].
BcdWork folded_angle(const gobject* l1, const gobject* l2) {
  BcdWork angle = geo_angle_at(normal(l1), normal(l2));
  // The angle lies in [0, 2 pi): at most two subtractions.
  for (int i = 0; i < 2 && geo_num_less(kGeoPi, angle); ++i) angle = geo_num_sub(angle, kGeoPi);
  // Lines have no direction here, so 130 degrees counts as 50; 200 degrees already became 20 in
  // the loop above.
  if (geo_num_less(kGeoHalfPi, angle)) angle = geo_num_sub(kGeoPi, angle);
  return angle;
}

bool end_visible(const gobject* end, const GeoDrawContext& view) {
  const GeoLine l = end->params();
  GeoPoint p, q;
  if (!geo_line_clip_to_rect(view.view, l.a, l.b, l.c, 1, &p, &q)) return false;
  const int32_t tag = end->class_tag();
  if (tag == kTagSegment) return geo_rect_meets_segment(at(end->segment_start()), view.view, at(end->segment_end()));
  if (tag == kTagRay) {
    const GeoPoint start = at(end->segment_start());
    if (geo_rect_contains(view.view, start)) return true;
    GeoPoint exit;
    if (!geo_ray_exit_point(view, start, l.a, l.b, l.c, &exit)) return false;
    GeoSegment visible;
    return geo_clip_segment({start, exit}, view.view, &visible) != 0;
  }
  // Infinite lines are settled by the clip above; the caller has already turned vectors away.
  return true;
}

// Where a ray from p0 through p1 leaves the view.
GeoPoint ray_exit(const GeoPoint& p0, const GeoPoint& p1, const NumRect& r) {
  const GeoLine l = geo_line_through_points(p0, p1, {kGeoOne, geo_num_zero(), geo_num_zero()});
  const bool rightwards = geo_num_less(geo_num_zero(), l.b);
  const bool downwards = geo_num_less(geo_num_zero(), l.a);
  const BcdWork x_edge = rightwards ? r.right : r.left;
  const BcdWork y_edge = downwards ? r.bottom : r.top;
  GeoPoint first;
  GeoLine other;
  // Dividing by the larger coefficient keeps axis-parallel rays from dividing by zero. From (0, 0)
  // through (1, 2), with the right edge at 10 and the top at 6, first is (3, 6), second is (10,
  // 20), and the nearer (3, 6) is returned.
  if (geo_num_less(geo_num_abs(l.b), geo_num_abs(l.a))) {
    // x = -(b y + c) / a on the horizontal edge.
    first = {geo_num_div(geo_num_neg(geo_num_add(geo_num_mul(l.b, y_edge), l.c)), l.a), y_edge};
    other = {kGeoOne, geo_num_zero(), geo_num_neg(x_edge)};
  } else {
    first = {x_edge, geo_num_div(geo_num_neg(geo_num_add(geo_num_mul(l.a, x_edge), l.c)), l.b)};
    other = {geo_num_zero(), kGeoOne, geo_num_neg(y_edge)};
  }
  const GeoLine towards = geo_line_through_points(p0, first, l);
  int32_t parallel = 0;
  const GeoPoint second = geo_line_intersect(towards, other, p0, &parallel);
  if (parallel) return first;
  return geo_num_less(geo_pt_distance(p0, second), geo_pt_distance(p0, first)) ? second : first;
}

GeoPoint add_scaled(const GeoPoint& p, const GeoPoint& v, const BcdWork& k) {
  return geo_pt_add(p, geo_pt_scale(v, k));
}
}  // namespace

bool gangle_parallel_mark_visible(const gangle* r, const GeoDrawContext& view) {
  if (!r || !r->is_defined() || !r->ends_visible()) return false;
  const gobject* l1 = r->first_end;
  const gobject* l2 = r->second_end;
  if (l1->class_tag() == kTagVector || l2->class_tag() == kTagVector) return false;
  // The folded angle is converted to the document's angle unit before the zero test, so parallel
  // is judged on that scale.
  if (!geo_num_is_zero(geo_angle_to_doc_unit(folded_angle(l1, l2)))) return false;
  if (l1->class_tag() == kTagSegment && l2->class_tag() == kTagSegment && shared_point(l1, l2)) return false;
  return end_visible(l1, view) && end_visible(l2, view);
}

void gangle_draw_parallel_marks(gangle* r, GeoDrawContext& view, gobject* end) {
  if (!r || !end || !r->is_defined() || !r->ends_visible() || r->mark_number == 0) return;
  if (end != r->first_end && end != r->second_end) return;
  const GeoLine l = end->params();
  GeoPoint p, q;
  if (!geo_line_clip_to_rect(view.view, l.a, l.b, l.c, 1, &p, &q)) return;
  GeoPoint anchor;
  const int32_t tag = end->class_tag();
  if (tag == kTagSegment || tag == kTagVector) {
    anchor = geo_midpoint(at(end->segment_start()), at(end->segment_end()));
  } else if (tag == kTagRay) {
    const GeoPoint p0 = at(end->segment_start());
    anchor = geo_midpoint(p0, ray_exit(p0, at(end->segment_end()), view.view));
  } else if (tag == kTagLine && !is_zero_point(r->mark_anchor)) {
    // An infinite line has no middle of its own. The first call stores the midpoint of its visible
    // stretch in mark_anchor; later calls take the foot of the perpendicular from there, so the
    // marks on both lines sit opposite each other. A zero point stands for no anchor yet.
    anchor = geo_line_foot(r->mark_anchor, l);
  } else {
    anchor = geo_midpoint(p, q);
    r->mark_anchor = anchor;
  }
  const BcdWork pixel = geo_view_pixel_size(view);
  GeoPoint u = end->vector();
  geo_pt_unit(&u);
  // A direction and its opposite give the same chevrons.
  const BcdWork theta = geo_vec_angle(u);
  const BcdWork low = geo_num_add(geo_num_div(kGeoHalfPi, kGeoTwo), kGeoHalfPi);
  const BcdWork high = geo_num_sub(kGeoTwoPi, geo_num_div(kGeoHalfPi, kGeoTwo));
  // low is 135 degrees and high is 315, so a direction of 200 degrees turns into 20.
  if (geo_num_less(low, theta) && geo_num_less_equal(theta, high)) u = geo_pt_neg(u);
  const GeoPoint n = geo_pt_unit_normal(u);
  const GeoPoint s = geo_pt_scale(u, geo_num_mul(kGeoTen, pixel));
  // An even number has no middle chevron, so the row moves back half a step: two marks put their
  // tips 5 pixels either side of the anchor.
  if (r->mark_number % 2 == 0) anchor = add_scaled(anchor, s, geo_num_neg(kGeoHalf));
  const BcdWork half_width = geo_num_mul(kGeoThree, geo_num_mul(kGeoThree, pixel));
  const int32_t colour = end->line_colour();
  // Bounded by the 20 marks the marking pass hands out.
  const uint32_t count = r->mark_number < 20 ? r->mark_number : 20;
  for (uint32_t i = 0; i < count; ++i) {
    // k runs 0, 1, -1, 2, -2, so the row grows outwards from the anchor in steps of 10 pixels.
    const int32_t k = (i % 2) ? static_cast<int32_t>((i + 1) / 2) : -static_cast<int32_t>(i / 2);
    const GeoPoint tip = add_scaled(anchor, s, geo_num_from_int(k));
    const GeoPoint back = geo_pt_sub(tip, s);
    // Each chevron is two strokes from the tip to points 10 pixels back and 9 pixels to either
    // side, clipped one by one so that a partly hidden chevron still shows what fits.
    for (const BcdWork& side : {half_width, geo_num_neg(half_width)}) {
      GeoSegment stroke{tip, add_scaled(back, n, side)}, visible;
      if (!geo_clip_segment(stroke, view.view, &visible)) continue;
      int32_t px[4];
      geo_view_segment_to_pixels(view, visible, px);
      geo_draw_line_px(view, px[0], px[1], px[2], px[3], colour);
    }
  }
}
