#pragma once
// The recipes that compute a circle, or a point taken as a circle of
// radius 0, from the relations attached to it: at prescribed distances
// from one, two or three objects, concentric with an object, or with a
// given radius. Inputs and branch numbers are taken when a recipe is
// attached; every computation then stays on the recorded branch.
#include <cstdint>

#include "firmware/geometry/model/constructions/construction.h"
#include "firmware/number/kernel/bcd_records.h"

class edge;
class gbasic_geomobj;
struct GeoCircle;
struct GeoPoint;

// Prescribed distances from three objects (or two and a radius relation).
class construct_c_d_d_d : public construction {
 public:
  construct_c_d_d_d(edge* r1, edge* r2, edge* r3, gobject* result);
  bool inputs_defined() const override;
  void invalidate_result() override;
  void compute() override;
  bool is_solvable() const override;
  bool result_holds() const override;
  void set_result_style() override;
  void attach_to_relation_end() override;
  gobject* result() const override;

  int32_t branch = 1;
  int32_t side[3] = {1, 1, 1};
  edge* relation[3];
  gobject* input[3] = {};
  gbasic_geomobj* target;

 private:
  bool solve(GeoCircle* out) const;
  // A radius relation in third place: the radius is its value.
  bool radius_given() const;
  // The two-distance recipe that places the centre then.
  class construct_c_d_d centre_recipe() const;
};

// A circle or point of fixed radius at prescribed distances from two
// objects; the steering relation (the opposite crossing point) may be null.
class construct_c_d_d : public construction {
 public:
  construct_c_d_d(edge* r1, edge* r2, edge* steering, gobject* result);
  bool inputs_defined() const override;
  void invalidate_result() override;
  void compute() override;
  bool is_solvable() const override;
  bool result_holds() const override;
  void set_result_style() override;
  void attach_to_relation_end() override;
  gobject* result() const override;
  // The branch sign from the point of `o`.
  void choose_branch(const gobject* o);

  int32_t branch = 1;
  int32_t side1 = 1, side2 = 1;
  edge* relation1;
  edge* relation2;
  edge* steering;
  gobject* input1 = nullptr;
  gobject* input2 = nullptr;
  gbasic_geomobj* target;

 protected:
  // The centre for offsets o1, o2; false when there is none.
  bool centre_for(const BcdWork& o1, const BcdWork& o2, GeoPoint* out) const;
  virtual bool solve(GeoPoint* centre, BcdWork* radius) const;
};

// The same with the radius free: it starts again from the radius the
// circle had when attached and changes just enough for a solution.
class construct_c_d_d_free_radius : public construct_c_d_d {
 public:
  using construct_c_d_d::construct_c_d_d;
  void compute() override;
  bool is_solvable() const override;
  void attach_to_relation_end() override;

  BcdWork preferred_radius{};

 protected:
  bool solve(GeoPoint* centre, BcdWork* radius) const override;
};

// At a prescribed distance from one object; the radius is kept.
class construct_c_d : public construction {
 public:
  construct_c_d(edge* r, gobject* result);
  bool inputs_defined() const override;
  void invalidate_result() override;
  void compute() override;
  bool result_holds() const override;
  void set_result_style() override;
  void attach_to_relation_end() override;
  gobject* result() const override;

  int32_t side = 1;
  edge* relation;
  gobject* input = nullptr;
  gbasic_geomobj* target;
};

class construct_c_d_radius : public construct_c_d {
 public:
  construct_c_d_radius(edge* r, edge* radius, gobject* result) : construct_c_d(r, result), radius_relation(radius) {}
  void compute() override;
  // The radius relation is no incidence: computed each time.
  bool result_holds() const override { return false; }
  edge* radius_relation;
};

class construct_c_concentric : public construction {
 public:
  construct_c_concentric(edge* r, gobject* result);
  bool inputs_defined() const override;
  void invalidate_result() override;
  void compute() override;
  void set_result_style() override;
  void attach_to_relation_end() override;
  gobject* result() const override;

  edge* relation;
  gobject* input = nullptr;
  gbasic_geomobj* target;
};

class construct_c_concentric_radius : public construct_c_concentric {
 public:
  construct_c_concentric_radius(edge* r, edge* radius, gobject* result)
      : construct_c_concentric(r, result), radius_relation(radius) {}
  void compute() override;
  edge* radius_relation;
};

// About the centre of one object at a prescribed distance from another.
class construct_c_concentric_d : public construction {
 public:
  construct_c_concentric_d(edge* concentric, edge* distance, gobject* result);
  bool inputs_defined() const override;
  void invalidate_result() override;
  void compute() override;
  void set_result_style() override;
  void attach_to_relation_end() override;
  gobject* result() const override;

  int32_t side = 1;
  edge* concentric;
  edge* distance;
  gobject* centre_input = nullptr;
  gobject* distance_input = nullptr;
  gbasic_geomobj* target;
};

// The radius is the relation's value; the centre is not touched.
class construct_c_radius : public construction {
 public:
  construct_c_radius(edge* r, gobject* result);
  void invalidate_result() override;
  void compute() override;
  void set_result_style() override;
  gobject* result() const override;

  edge* relation;
  gbasic_geomobj* target;
};

// Writes a result's weight field.
void geo_cons_set_weight(gobject* result, int32_t weight);
// Whether an object is circular (kind 5 or 7) or linear (kind 6 or 10).
bool geo_cons_circular(const gobject* o);
bool geo_cons_linear(const gobject* o);
