#pragma once
// The recipes that compute a line (or a segment's carrier line) from the
// relations attached to it: at given distances from one or two objects,
// at an angle to another line, with a given direction, or parallel to a
// line at a given distance. Sides and flips are recorded when a recipe is
// attached.
#include <cstdint>

#include "firmware/geometry/model/constructions/construction.h"

class edge;
class gbasic_geomobj;
struct GeoConicFrame;
struct GeoLine;

// Common tangent of two circular objects (or the line through two points).
class construct_l_d_d : public construction {
 public:
  construct_l_d_d(edge* r1, edge* r2, gobject* result);
  bool inputs_defined() const override;
  void invalidate_result() override;
  void compute() override;
  bool is_solvable() const override;
  bool result_holds() const override;
  void attach_to_relation_end() override;
  gobject* result() const override;

  int32_t side = 1, side1 = 1, side2 = 1;
  edge* relation1;
  edge* relation2;
  gobject* input1 = nullptr;
  gobject* input2 = nullptr;
  gbasic_geomobj* target;

 private:
  bool solve(GeoLine* out) const;
};

// At an angle to a line and at a distance from a circular object; queued
// before every other recipe.
class construct_l_a_d : public construction {
 public:
  construct_l_a_d(edge* angle, edge* distance, gobject* result);
  bool is_special() const override { return true; }
  bool inputs_defined() const override;
  void invalidate_result() override;
  void compute() override;
  void attach_to_relation_end() override;
  gobject* result() const override;

  int32_t side = 1, flip = 0;
  edge* angle;
  edge* distance;
  gobject* angle_input = nullptr;
  gobject* distance_input = nullptr;
  gbasic_geomobj* target;
};

class construct_l_dir_d : public construction {
 public:
  construct_l_dir_d(edge* direction, edge* distance, gobject* result);
  bool inputs_defined() const override;
  void invalidate_result() override;
  void compute() override;
  void attach_to_relation_end() override;
  gobject* result() const override;

  int32_t side = 1;
  edge* direction;
  edge* distance;
  gobject* distance_input = nullptr;
  gbasic_geomobj* target;
};

// Parallel to a line at the distance a weight-2 distance relation holds.
class construct_l_parallel_d : public construction {
 public:
  construct_l_parallel_d(edge* r, gobject* result);
  bool inputs_defined() const override;
  void invalidate_result() override;
  void compute() override;
  void attach_to_relation_end() override;
  gobject* result() const override;

  int32_t orientation = 1, side = 1;
  edge* relation;
  gobject* input = nullptr;
  gbasic_geomobj* target;
};

// At a given distance from one object; the normal is kept.
class construct_l_d : public construction {
 public:
  construct_l_d(edge* r, gobject* result);
  bool inputs_defined() const override;
  void invalidate_result() override;
  void compute() override;
  void attach_to_relation_end() override;
  gobject* result() const override;

  int32_t side = 1;
  edge* relation;
  gobject* input = nullptr;
  gbasic_geomobj* target;
};

// At an angle to a line, turned about the crossing with it.
class construct_l_a : public construction {
 public:
  construct_l_a(edge* angle, gobject* result);
  bool inputs_defined() const override;
  void invalidate_result() override;
  void compute() override;
  void attach_to_relation_end() override;
  gobject* result() const override;

  int32_t flip = 0;
  edge* angle;
  gobject* angle_input = nullptr;
  gbasic_geomobj* target;
};

// With a given direction through the line's own base point.
class construct_l_dir : public construction {
 public:
  construct_l_dir(edge* direction, gobject* result);
  bool inputs_defined() const override;
  void invalidate_result() override;
  void compute() override;
  gobject* result() const override;

  edge* direction;
  gbasic_geomobj* target;
};

// The tangent from a point on the line to a conic: the one touching on the
// side of the line from the conic's reference point to the point that was
// recorded when attached; undefined when no tangent touches there.
class construct_l_tp_tangent_to_conic : public construction {
 public:
  construct_l_tp_tangent_to_conic(edge* incidence, edge* tangency, gobject* result);
  bool inputs_defined() const override;
  void invalidate_result() override;
  void compute() override;
  void set_result_style() override;
  void attach_to_relation_end() override;
  gobject* result() const override;
  // Reads the side from the present line when none is known for the
  // present point and conic, the point outside the conic: for the moments
  // the line and its point agree (the document's read, undo, a drag's
  // start), so that the first rebuild after a move keeps that tangent.
  void record_side();

  edge* incidence;
  edge* tangency;
  gobject* point_input = nullptr;
  gobject* conic_input = nullptr;
  gbasic_geomobj* target;
  int32_t branch = 1;

 private:
  // The side of the line from the reference point Q to the point input P
  // on which l touches the conic, l and both points in the conic's frame:
  // the sign of (P - Q) x (T - P), T the touching point; +1 for 0.
  int32_t branch_of(const GeoLine& l, const GeoConicFrame& frame) const;
};

// The tangent to a conic with the line's present normal, the one nearest
// the line.
class construct_l_tangent_to_conic : public construction {
 public:
  construct_l_tangent_to_conic(edge* tangency, gobject* result);
  bool inputs_defined() const override;
  void invalidate_result() override;
  void compute() override;
  void set_result_style() override;
  void attach_to_relation_end() override;
  gobject* result() const override;

  edge* tangency;
  gobject* conic_input = nullptr;
  gbasic_geomobj* target;
};
