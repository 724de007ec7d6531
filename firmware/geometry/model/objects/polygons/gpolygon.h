#pragma once
// The closed region of a Geometry document (class tag 8): a ring of vertex
// points whose consecutive vertices are joined by a straight edge or by an
// arc between them; an arc ring's boundary is its arcs alone. It has no
// parameters of its own and is always free.
#include <vector>

#include "firmware/geometry/model/gob_list.h"
#include "firmware/geometry/model/objects/vertex.h"

class garc;

class gpolygon : public vertex {
 public:
  gpolygon() = default;

  // The common part, then u16 counts each followed by the references of
  // the vertices and of the arcs.
  void write(CPWriteFile& file) override;
  void read(CPReadFile& file) override;
  int32_t class_tag() const override { return 8; }
  int32_t pick_kind() const override { return 14; }
  // The copies of the vertices and arcs, this polygon's flag words and
  // arc_ring (not the name, not the crossing answer).
  gobject* duplicate(gob_list* list) override;
  bool free_construction(construction** out, bool create) override;
  // The middle of the box of the vertices and the arcs' middle points.
  GeoPoint centre() const override;
  // The move mark when a vertex carries it, or a curve joining two
  // consecutive vertices (the arcs of an arc ring; for two vertices the
  // arc or the segment joining them).
  void mark_from_inputs() override;
  // Selected through parts when every vertex is selected (or selected
  // through parts).
  void select_from_ends() override;
  void unmark_inputs() override;
  void save_for_undo() override { save_state(); }
  // The saved style and name back; the selection is dropped.
  int32_t swap_saved_state() override;
  // The box of the visible vertices; false when there is none.
  bool bounding_rect(NumRect* out, const GeoDrawContext& view) override;
  void select_parts() override;
  // The filled boundary: the polygon's only appearance, drawn whenever it
  // and all its vertices are shown and the boundary has more than three
  // points.
  void draw_extras(GeoDrawContext& view) override;

  // The arc forming the edge u -> v (either sense with more than two
  // vertices), or null.
  garc* arc_between(gobject* u, gobject* v);
  // The same vertices and arcs (as sets), counts equal.
  bool same_polygon(gpolygon& other);
  // 0 when a vertex is invisible or undefined.
  static void area(gpolygon& polygon, BcdWork* out);
  static void perimeter(gpolygon& polygon, BcdWork* out);

  // The closed boundary polyline (arcs in steps of 5 degrees): its point
  // count, and the points written into an array of that capacity (arcs
  // cut to what is left); answers the points written.
  int32_t boundary_point_count();
  int32_t boundary_points(GeoPoint* points, int32_t capacity);
  // Whether two edges of the boundary cross or touch. The answer is kept
  // in crossing while no vertex or arc has moved since the test; without
  // memory for the boundary the answer is false and crossing stays 2.
  bool is_self_intersecting();

  gob_list vertices;
  gob_list arcs;
  int32_t crossing = 2;  // 2 unknown, 0 simple, 1 crossing
  int32_t arc_ring = 0;  // 1: the boundary is the ring of the arcs
  // Two vertices and two arcs form an arc ring unless an arc runs from the
  // second vertex to the first.
  void decide_arc_ring();

 private:
  bool all_vertices_shown();
  bool boundary_moved();
  std::vector<GeoPoint> tested_;  // the boundary the crossing answer holds for
};
