/*
 * Keeps a closed region as a list of vertices and a list of arcs, and computes its area, perimeter
 * and centre from their current positions. Edges are not stored: each pair of neighbouring
 * vertices, the last with the first included, is looked up through arc_between(), and a pair
 * without an arc counts as a straight edge. When arc_ring is set, area and perimeter use the arcs
 * alone. That flag is not in the record, so read() derives it after both lists are filled, while
 * duplicate() copies it.
 */
#include "firmware/geometry/model/objects/polygons/gpolygon.h"

#include <new>
#include <vector>

#include "firmware/geometry/model/archive/cp_file.h"
#include "firmware/geometry/model/archive/cp_file_system.h"
#include "firmware/geometry/model/constructions/construction.h"
#include "firmware/geometry/model/objects/arcs/garc.h"
#include "firmware/geometry/model/objects/geo_class_tags.h"
#include "firmware/geometry/numerics/kernel/geo_point_ops.h"
#include "firmware/geometry/numerics/kernel/geo_rect.h"
#include "firmware/geometry/numerics/number/geo_constants.h"
#include "firmware/geometry/numerics/number/geo_number.h"

namespace {

bool accepts_point(int32_t tag) { return tag == kGeoTagPoint; }
bool accepts_arc(int32_t tag) { return tag == kGeoTagArc; }

// The count goes first because read_list() uses it to know how many references follow.
void write_list(CPWriteFile& file, gob_list& list) {
  const std::vector<gobject*> all = list.members();
  file.write_u16(static_cast<uint16_t>(all.size()));
  for (gobject* o : all) file.write_object(o);
}

// Each reference read against what remains of the data; a wrong class or
// an early end stops the read with error 25.
void read_list(CPReadFile& file, gob_list& list, CPAcceptFn accept, int32_t tag) {
  const uint16_t n = file.read_u16();
  // The error state is part of the loop condition, so a damaged count cannot keep the loop running
  // past the first failed reference.
  for (uint16_t i = 0; i < n && !file.error(); ++i) {
    gobject* o = static_cast<gobject*>(file.read_object(accept));
    if (file.error()) return;
    if (!o || o->class_tag() != tag) {
      file.set_error(kCPErrorReadPastEnd);
      return;
    }
    list.append(o);
  }
}
}  // namespace

void gpolygon::write(CPWriteFile& file) {
  gobject::write(file);
  write_list(file, vertices);
  write_list(file, arcs);
}

void gpolygon::read(CPReadFile& file) {
  gobject::read(file);
  if (file.error()) return;
  read_list(file, vertices, accepts_point, kGeoTagPoint);
  if (file.error()) return;
  read_list(file, arcs, accepts_arc, kGeoTagArc);
  if (file.error()) return;
  decide_arc_ring();
}

// Needs both lists complete. With vertices A, B and both arcs running A -> B, arc_ring becomes 1;
// if one arc runs B -> A, each edge has its own arc and it returns to 0. For other counts the flag
// is left as it is.
void gpolygon::decide_arc_ring() {
  const std::vector<gobject*> v = vertices.members();
  if (v.size() != 2 || arcs.members().size() != 2) return;
  arc_ring = 1;
  for (gobject* a : arcs.members()) {
    const garc* arc = static_cast<const garc*>(a);
    if (arc->on_object == v[1] && arc->end_object == v[0]) arc_ring = 0;
  }
}

gobject* gpolygon::duplicate(gob_list* list) {
  if (link) return link;
  gpolygon* copy = new (std::nothrow) gpolygon;
  if (!copy) return nullptr;
  // Vertices and arcs whose copy fails are left out of the new lists, so no null gets into them.
  for (gobject* v : vertices.members())
    if (gobject* d = v->duplicate(list)) copy->vertices.append(d);
  for (gobject* a : arcs.members())
    if (gobject* d = a->duplicate(list)) copy->arcs.append(d);
  copy->arc_ring = arc_ring;
  return adopt_duplicate(copy, list);
}

bool gpolygon::free_construction(construction** out, bool create) {
  // Any constraint at all is refused. With create false the call only answers whether the polygon
  // is free.
  if (constraint_count > 0) return false;
  if (create && out) *out = new (std::nothrow) null_construction(this);
  return true;
}

garc* gpolygon::arc_between(gobject* u, gobject* v) {
  // With two vertices the edges u -> v and v -> u join the same pair, so only the arc's own sense
  // tells them apart. With more vertices a pair has one edge, and an arc drawn backwards still
  // belongs to it.
  const bool either = vertices.members().size() > 2;
  for (gobject* a : arcs.members()) {
    garc* arc = static_cast<garc*>(a);
    if (arc->on_object == u && arc->end_object == v) return arc;
    if (either && arc->on_object == v && arc->end_object == u) return arc;
  }
  return nullptr;
}

bool gpolygon::all_vertices_shown() {
  for (gobject* v : vertices.members())
    if (!v->visible() || !v->is_defined()) return false;
  return true;
}

void gpolygon::area(gpolygon& polygon, BcdWork* out) {
  BcdWork a = geo_num_zero();
  *out = a;
  if (!polygon.all_vertices_shown()) return;
  if (polygon.arc_ring) {
    for (gobject* o : polygon.arcs.members()) {
      BcdWork s;
      garc::segment_area(*static_cast<garc*>(o), &s);
      // The first segment area is added to zero and the next subtracted: 5 and 2 give 3. The sign
      // is dropped at the end.
      a = geo_num_is_zero(a) ? geo_num_add(a, s) : geo_num_sub(a, s);
    }
  } else {
    const std::vector<gobject*> v = polygon.vertices.members();
    for (size_t i = 0; i < v.size(); ++i) {
      const GeoPoint p = v[i]->point(), q = v[(i + 1) % v.size()]->point();
      // The signed trapezoid between the edge and the x axis. For the square (0,0), (1,0), (1,1),
      // (0,1) the terms are 0, 0, -1, 0; the absolute value gives 1 for either direction round the
      // ring.
      a = geo_num_add(a, geo_num_mul(geo_num_mul(geo_num_sub(q.x, p.x), geo_num_add(p.y, q.y)), kGeoHalf));
      if (garc* arc = polygon.arc_between(v[i], v[(i + 1) % v.size()])) {
        BcdWork s;
        garc::segment_area(*arc, &s);
        // The trapezoid covers only the chord, so the piece between chord and arc is put in here.
        // With a = -1 and s = 0.25, an arc starting at v[i] gives -1.25, so area 1.25; one running
        // the other way gives -0.75.
        a = arc->on_object == v[i] ? geo_num_sub(a, s) : geo_num_add(a, s);
      }
    }
  }
  *out = geo_num_abs(a);
}

void gpolygon::perimeter(gpolygon& polygon, BcdWork* out) {
  BcdWork sum = geo_num_zero();
  *out = sum;
  if (!polygon.all_vertices_shown()) return;
  if (polygon.arc_ring) {
    for (gobject* o : polygon.arcs.members()) {
      BcdWork l;
      garc::arc_length(*static_cast<garc*>(o), &l);
      sum = geo_num_add(sum, l);
    }
  } else {
    const std::vector<gobject*> v = polygon.vertices.members();
    for (size_t i = 0; i < v.size(); ++i) {
      gobject* p = v[i];
      // The remainder closes the ring: with 4 vertices the last edge joins v[3] to v[0].
      gobject* q = v[(i + 1) % v.size()];
      BcdWork l;
      if (garc* arc = polygon.arc_between(p, q))
        garc::arc_length(*arc, &l);
      else
        l = geo_pt_length(geo_pt_sub(q->point(), p->point()));
      sum = geo_num_add(sum, l);
    }
  }
  *out = sum;
}

// Vertices (0,0) and (4,2) alone give (2,1); an arc with its middle at (2,4) stretches the box to
// height 4 and moves the centre to (2,2).
GeoPoint gpolygon::centre() const {
  gpolygon& self = const_cast<gpolygon&>(*this);
  NumRect box;
  geo_rect_clear(&box);
  for (gobject* v : self.vertices.members()) geo_rect_add_point(&box, v->point());
  for (gobject* a : self.arcs.members()) {
    GeoPoint m;
    garc::middle_point(*static_cast<garc*>(a), &m);
    geo_rect_add_point(&box, m);
  }
  return {geo_num_mul(geo_num_add(box.left, box.right), kGeoHalf),
          geo_num_mul(geo_num_add(box.top, box.bottom), kGeoHalf)};
}
