#pragma once
// The regular polygon of a Geometry document (class tag 54): its centre
// point, its first vertex point (vertex 0) and its vertex count. Vertex j
// is the first vertex turned about the centre by -2 pi j / n; the other
// vertices exist only as points tied to it by vertex relations. It draws
// nothing of its own.
#include "firmware/geometry/model/objects/vertex.h"

class gngon : public vertex {
 public:
  // The reader's form: no points, vertex count 0 until the record is read.
  gngon() = default;
  gngon(gobject* centre, gobject* first, int32_t n) : centre_point(centre), first_vertex(first), vertex_count(n) {}

  // The common part, the centre and first vertex references, then the
  // vertex count's low 16 bits as u16.
  void write(CPWriteFile& file) override;
  void read(CPReadFile& file) override;
  int32_t class_tag() const override { return 54; }
  int32_t ce_type() const override { return 14; }
  // The move mark when the centre, the first vertex or a tied vertex
  // point carries it.
  void mark_from_inputs() override;
  // Selected through parts when every tied vertex point is selected.
  void select_from_ends() override;
  void mark_inputs() override;
  void unmark_inputs() override;
  // The copy on copies of the centre and first vertex, count kept.
  gobject* duplicate(gob_list* list) override;
  // By the constraint count: free (0, or the centre relation alone), one
  // tied vertex turns the polygon, two place it; false otherwise.
  bool free_construction(construction** out, bool create) override;
  void select_parts() override;
  void copy_geometry(gobject* other) override;
  // A new polygon on the two points with this vertex count (null when
  // memory runs out).
  gngon* clone_between(gobject* centre, gobject* first) const;

  gobject* centre_point = nullptr;
  gobject* first_vertex = nullptr;
  int32_t vertex_count = 0;
};
