// A polygon's part in moving, selecting and undoing: it follows its
// vertices and the curves between them.
#include <vector>

#include "firmware/geometry/model/objects/arcs/garc.h"
#include "firmware/geometry/model/objects/geo_class_tags.h"
#include "firmware/geometry/model/objects/gobject_flags.h"
#include "firmware/geometry/model/objects/gpoint.h"
#include "firmware/geometry/model/objects/polygons/gpolygon.h"
#include "firmware/geometry/model/objects/relations/edge.h"

namespace {
bool moved(const gobject* o) { return o && (o->flags0 & gflag0::kMoveMark); }

gobject* common_curve(gobject* u, gobject* v) {
  return u && u->class_tag() == kGeoTagPoint ? static_cast<gpoint*>(u)->common_curve(v) : nullptr;
}

// For two vertices: the curve that joins v to its predecessor u, the arc
// running from v to u or else a segment through v that u lies on. Both
// vertices are treated alike: only the joining curve counts.
gobject* joining_curve(gpolygon& polygon, gobject* v, gobject* u) {
  for (gobject* a : polygon.arcs.members()) {
    const garc* arc = static_cast<const garc*>(a);
    // Only an arc stored from v to u matches, so the caller asks a second time with the vertices
    // exchanged.
    if (arc->on_object == v && arc->end_object == u) return a;
  }
  if (!v->relations) return nullptr;
  for (gobject* r : static_cast<gob_list*>(v->relations)->members()) {
    if (r->class_tag() != kGeoTagIncidence) continue;
    gobject* g = static_cast<edge*>(r)->second_end;
    if (g && g->class_tag() == kGeoTagSegment && u->class_tag() == kGeoTagPoint &&
        static_cast<gpoint*>(u)->incident_to(g))
      return g;
  }
  return nullptr;
}
}  // namespace

void gpolygon::mark_from_inputs() {
  const std::vector<gobject*> v = vertices.members();
  bool mark = false;
  for (gobject* o : v) {
    // Each vertex settles its own mark before it is read; otherwise the polygon's answer would
    // rest on an old one.
    o->mark_from_inputs();
    mark = mark || moved(o);
  }
  // Two vertices can be joined by two different curves, so asking for one common curve is enough
  // only for the other sizes.
  if (v.size() != 2) {
    // The first index is the vertex before i: with three vertices, 0 pairs with 2, so the closing
    // side is tested too.
    for (size_t i = 0; i < v.size(); ++i) mark = mark || moved(common_curve(v[(i + v.size() - 1) % v.size()], v[i]));
  } else if (arc_ring) {
    for (gobject* a : arcs.members()) {
      a->mark_from_inputs();
      mark = mark || moved(a);
    }
  } else {
    mark = mark || moved(joining_curve(*this, v[0], v[1])) || moved(joining_curve(*this, v[1], v[0]));
  }
  if (mark) flags0 |= gflag0::kMoveMark;
}

// Each vertex must be selected, directly or through parts; the first that is not ends the test
// with the flag untouched.
void gpolygon::select_from_ends() {
  for (gobject* v : vertices.members())
    if (!v->is_selected() && !(v->flags1 & gflag1::kSelectedThroughParts)) return;
  flags1 |= gflag1::kSelectedThroughParts;
}

void gpolygon::unmark_inputs() {
  // While the polygon itself is marked to move, its vertices keep their input marks. Otherwise the
  // clearing goes down through each vertex to that vertex's own inputs.
  if (flags0 & gflag0::kMoveMark) return;
  for (gobject* v : vertices.members()) {
    v->flags0 = static_cast<uint16_t>(v->flags0 & ~gflag0::kInputMark);
    v->unmark_inputs();
  }
}

int32_t gpolygon::swap_saved_state() {
  swap_state();
  change |= gchange::kMoved;
  // Cleared after the swap, so the polygon ends unselected whatever the swap brought in.
  flags1 = static_cast<uint16_t>(flags1 & ~gflag1::kSelected);
  return 0;
}

bool gpolygon::bounding_rect(NumRect* out, const GeoDrawContext& view) { return vertices.bounding_rect(out, view); }

void gpolygon::select_parts() {
  if (!is_selected()) return;
  for (gobject* v : vertices.members()) {
    // Vertices get the through-parts flag, not kSelected, and then pass the selection on to their
    // own parts.
    v->flags1 |= gflag1::kSelectedThroughParts;
    v->select_parts();
  }
}

// Order does not count: A, B, C matches C, A, B. With equal sizes, containment one way is enough
// as long as no list holds an object twice.
bool gpolygon::same_polygon(gpolygon& other) {
  const std::vector<gobject*> v = vertices.members(), a = arcs.members();
  if (v.size() != other.vertices.members().size() || a.size() != other.arcs.members().size()) return false;
  for (gobject* o : v)
    if (!other.vertices.contains(o)) return false;
  for (gobject* o : a)
    if (!other.arcs.contains(o)) return false;
  return true;
}
