/*
 * Turns a selection into a polygon by putting the selected edges, or else the selected points,
 * into an order in which neighbours join and the last joins the first. The edge way is tried first
 * and takes its vertices from the ends that neighbouring edges share. The point way takes the
 * points themselves and then looks for arcs between neighbours. Both check the whole selection
 * before they create the polygon, so a refused selection leaves no half-built one.
 */
#include "firmware/geometry/model/objects/polygons/gpolygon_build.h"

#include <utility>
#include <vector>

#include "firmware/geometry/model/document/geometry_document.h"
#include "firmware/geometry/model/objects/arcs/garc.h"
#include "firmware/geometry/model/objects/geo_class_tags.h"
#include "firmware/geometry/model/objects/gpoint.h"
#include "firmware/geometry/model/objects/lines/gsegment.h"
#include "firmware/geometry/model/objects/polygons/gpolygon.h"

namespace {
int32_t selected(const gobject* o) { return o && o->is_selected() ? 1 : 0; }

bool is_end_of(const gobject* p, const gsegment* s) { return p && (p == s->start || p == s->end); }

// Moves into position i (i = 1 .. n-1) the first item at i or later that
// joins the item at i - 1; false when some position finds none.
template <typename T, typename Joins>
bool chain(std::vector<T>& items, Joins joins) {
  // Needs at least one item, as the closing test reads back and front; both callers pass three or
  // more. Items before i are settled and do not move again.
  for (size_t i = 1; i < items.size(); ++i) {
    size_t j = i;
    while (j < items.size() && !joins(items[i - 1], items[j])) ++j;
    if (j == items.size()) return false;
    std::swap(items[i], items[j]);
  }
  return joins(items.back(), items.front());
}

gpolygon* new_polygon(GeometryDocument* doc, const std::vector<gobject*>& vertices) {
  gpolygon* p = geo_doc_new_polygon(doc);
  if (!p) return nullptr;
  for (gobject* v : vertices) p->vertices.append(v);
  return p;
}
}  // namespace

gpolygon* geo_polygon_from_edges(GeometryDocument* doc, gob_list& objects) {
  std::vector<gsegment*> edges;
  std::vector<garc*> arcs;
  int32_t points = 0, selected_ends = 0;
  for (gobject* o : objects.members()) {
    if (!o->is_selected()) continue;
    const int32_t tag = o->class_tag();
    gsegment* edge = nullptr;
    if (tag == kGeoTagArc) {
      arcs.push_back(static_cast<garc*>(o));
      edge = garc::chord(*static_cast<garc*>(o));  // the chord stands for the arc
      if (!edge) return nullptr;
    } else if (tag == kGeoTagSegment || tag == kGeoTagVector) {
      edge = static_cast<gsegment*>(o);
    } else if (tag == kGeoTagPoint) {
      ++points;
    } else if (tag != kGeoTagCongruence3 && tag != kGeoTagCongruence4 && o->visible()) {
      // A visible object of another kind refuses the selection; congruence objects and hidden ones
      // are passed over.
      return nullptr;
    }
    if (edge) {
      edges.push_back(edge);
      selected_ends += selected(edge->start) + selected(edge->end);
    }
  }
  // In a closed ring each vertex ends two edges, so a triangle with its three corners selected
  // counts 6 ends against 3 points. A selected point off the ring upsets the balance.
  if (selected_ends != 2 * points) return nullptr;
  // Two edges can enclose an area only if one is curved: an arc with a segment, or two arcs.
  if (edges.size() < (arcs.empty() ? 3u : 2u)) return nullptr;
  std::vector<gobject*> vertices;
  if (edges.size() == 2) {
    if (!is_end_of(edges[0]->start, edges[1]) || !is_end_of(edges[0]->end, edges[1])) return nullptr;
    vertices = {edges[0]->start, edges[0]->end};
  } else {
    if (!chain(edges, [](gsegment* a, gsegment* b) { return a->common_end(b) != nullptr; })) return nullptr;
    const gsegment* first = edges.front();
    // For edges AB, BC, CA: A is the end AB shares with CA, then B and C are the ends BC and CA
    // share with their predecessors, whichever way round each edge is stored.
    vertices.push_back(is_end_of(first->start, edges.back()) ? first->start : first->end);
    for (size_t i = 1; i < edges.size(); ++i)
      vertices.push_back(is_end_of(edges[i]->start, edges[i - 1]) ? edges[i]->start : edges[i]->end);
  }
  gpolygon* p = new_polygon(doc, vertices);
  if (!p) return nullptr;
  for (garc* a : arcs) p->arcs.append(a);
  p->decide_arc_ring();
  return p;
}

gpolygon* geo_polygon_from_points(GeometryDocument* doc, gob_list& objects) {
  const std::vector<gobject*> all = objects.members();
  std::vector<gobject*> vertices;
  for (gobject* o : all) {
    if (!o->is_selected()) continue;
    if (o->class_tag() != kGeoTagPoint) return nullptr;
    vertices.push_back(o);
  }
  if (vertices.size() < 3) return nullptr;
  // Three points make a triangle in any order; from four on, the curves through neighbouring
  // points must settle the order.
  if (vertices.size() > 3 &&
      !chain(vertices, [](gobject* a, gobject* b) { return static_cast<gpoint*>(a)->common_curve(b) != nullptr; }))
    return nullptr;
  gpolygon* p = new_polygon(doc, vertices);
  if (!p) return nullptr;
  // The arcs joining consecutive vertices, pair by pair in vertex order.
  for (size_t i = 0; i < vertices.size(); ++i) {
    gobject* u = vertices[i];
    gobject* v = vertices[(i + 1) % vertices.size()];
    for (gobject* o : all) {
      if (o->class_tag() != kGeoTagArc) continue;
      const garc* a = static_cast<const garc*>(o);
      // An arc counts in either direction and need not be selected; a selected one has already
      // refused the selection above.
      if ((a->on_object == u && a->end_object == v) || (a->on_object == v && a->end_object == u)) p->arcs.append(o);
    }
  }
  return p;
}

gpolygon* geo_polygon_from_selection(GeometryDocument* doc, gob_list& objects) {
  if (gpolygon* p = geo_polygon_from_edges(doc, objects)) return p;
  return geo_polygon_from_points(doc, objects);
}
