// The boundary polyline of a polygon and its self-crossing test.
#include <new>
#include <vector>

#include "firmware/geometry/model/objects/arcs/garc.h"
#include "firmware/geometry/model/objects/gobject_flags.h"
#include "firmware/geometry/model/objects/polygons/gpolygon.h"
#include "firmware/geometry/numerics/kernel/geo_visibility.h"
#include "firmware/geometry/numerics/number/geo_number.h"

namespace {
// The size is compared first, so the loop never reads beyond either array.
bool same_points(const std::vector<GeoPoint>& a, const GeoPoint* b, int32_t n) {
  if (a.size() != static_cast<size_t>(n)) return false;
  for (int32_t i = 0; i < n; ++i)
    if (!geo_num_equal(a[i].x, b[i].x) || !geo_num_equal(a[i].y, b[i].y)) return false;
  return true;
}
}  // namespace

int32_t gpolygon::boundary_point_count() {
  // The 1 stands for the closing point. Each edge adds its points less the one shared with its
  // neighbour: a triangle of straight edges gives 4, and with one edge an arc of 10 points 1 + 9 +
  // 1 + 1 = 12.
  int32_t n = 1;
  if (arc_ring) {
    for (gobject* a : arcs.members()) n += garc::point_count(*static_cast<garc*>(a), 1) - 1;
    return n;
  }
  const std::vector<gobject*> v = vertices.members();
  for (size_t i = 0; i < v.size(); ++i) {
    garc* arc = arc_between(v[i], v[(i + 1) % v.size()]);
    n += arc ? garc::point_count(*arc, 1) - 1 : 1;
  }
  return n;
}

int32_t gpolygon::boundary_points(GeoPoint* points, int32_t capacity) {
  int32_t at = 0;
  if (arc_ring) {
    // Each arc after the first shares its first point with the last one.
    for (gobject* a : arcs.members()) {
      // Stepping back by one overwrites the shared point. Two arcs of 10 points fill places 0 to 9
      // and 9 to 18, 19 in all, as boundary_point_count() answers.
      const int32_t start = at > 0 ? at - 1 : 0;
      int32_t n = garc::point_count(*static_cast<garc*>(a), 1);
      if (n > capacity - start) n = capacity - start;
      if (n >= 2) at = start + garc::arc_points(*static_cast<garc*>(a), points + start, n, 0);
    }
    return at;
  }
  // Each edge writes its start and the points inside it; the next edge
  // (or the closing first vertex) writes its end.
  const std::vector<gobject*> v = vertices.members();
  for (size_t i = 0; i < v.size() && at < capacity; ++i) {
    gobject* u = v[i];
    garc* arc = arc_between(u, v[(i + 1) % v.size()]);
    int32_t n = arc ? garc::point_count(*arc, 1) : 0;
    // An arc is cut to the room left; if fewer than two points fit, only the edge's start is
    // written.
    if (n > capacity - at) n = capacity - at;
    if (n >= 2)
      at += garc::arc_points(*arc, points + at, n, arc->on_object == u ? 0 : 1) - 1;
    else
      points[at++] = u->point();
  }
  if (!v.empty() && at < capacity) points[at++] = v.front()->point();
  return at;
}

bool gpolygon::boundary_moved() {
  for (gobject* o : vertices.members())
    if (o->change & gchange::kMoved) return true;
  for (gobject* o : arcs.members())
    if (o->change & gchange::kMoved) return true;
  return false;
}

bool gpolygon::is_self_intersecting() {
  const int32_t n = boundary_point_count();
  // A polygon without vertices or ring arcs counts 1 and ends here.
  if (n < 2) return false;
  GeoPoint* p = new (std::nothrow) GeoPoint[n]();
  if (!p) return false;
  const int32_t m = boundary_points(p, n);
  // A cached answer holds for the figure it was computed on only.
  if (crossing != 2 && !boundary_moved() && same_points(tested_, p, m)) {
    delete[] p;
    return crossing == 1;
  }
  crossing = 0;
  // Edge i runs from p[i] to p[i + 1]. Starting j at i + 2 leaves out the next edge, which shares
  // an end and would count as touching.
  for (int32_t i = 0; i + 3 < m && !crossing; ++i)
    for (int32_t j = i + 2; j + 1 < m; ++j) {
      // The first and last edges meet at the closing point. For a square, m is 5 and the pairs
      // tested are edges 0 with 2 and 1 with 3; 0 with 3 is skipped here.
      if (i == 0 && j == m - 2) continue;
      if (geo_segment_intersect(p[i], p[i + 1], p[j], p[j + 1])) {
        crossing = 1;
        break;
      }
    }
  // Stored together with the new answer, since crossing means nothing without the boundary it was
  // computed for.
  tested_.assign(p, p + m);
  delete[] p;
  return crossing == 1;
}
