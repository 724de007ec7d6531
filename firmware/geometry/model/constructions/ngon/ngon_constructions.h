#pragma once
// The recipes of regular polygons. Vertex j of a polygon is its first
// vertex turned about its centre by -2 pi j / n; a vertex point tied to
// vertex k turns the polygon (one point) or places it (two points), and a
// point tied to a fixed polygon is placed on its vertex. A vertex count of
// 0 gives undefined angles through the numbers, never a trap.
#include <cstdint>

#include "firmware/geometry/model/constructions/construction.h"

class edge;
class gngon;
class gobject;

// The base: the polygon is the result; computing places its centre and
// first vertex points and marks it defined.
class ngon_recipe : public construction {
 public:
  explicit ngon_recipe(gobject* polygon);
  void invalidate_result() override;
  void set_result_style() override;
  gobject* result() const override;

 protected:
  gngon* polygon_;
};

// Vertex k on the point: the first vertex is the point turned back by
// 2 pi k / n about the centre.
class construct_ngon_p : public ngon_recipe {
 public:
  construct_ngon_p(edge* relation, gobject* polygon);
  bool inputs_defined() const override;
  void attach_to_relation_end() override;
  void compute() override;
  edge* relation;
  gobject* point = nullptr;
  int32_t k = 0;
};

// Vertices k1 and k2 on two points: the centre on the chord's bisector at
// the height the central angle gives, then the first vertex from the
// first point.
class construct_ngon_p_p : public ngon_recipe {
 public:
  construct_ngon_p_p(edge* relation1, edge* relation2, gobject* polygon);
  bool inputs_defined() const override;
  void attach_to_relation_end() override;
  void compute() override;
  edge* relation1;
  edge* relation2;
  gobject* point1 = nullptr;
  gobject* point2 = nullptr;
  int32_t k1 = 0;
  int32_t k2 = 0;
};

// A point placed on vertex k of the polygon.
class construct_c_ngon_special_point : public construction {
 public:
  construct_c_ngon_special_point(edge* relation, gobject* point);
  bool inputs_defined() const override;
  void invalidate_result() override;
  void set_result_style() override;
  void attach_to_relation_end() override;
  void compute() override;
  gobject* result() const override { return point_; }
  edge* relation;
  gobject* polygon = nullptr;

 private:
  gobject* point_;
};
