#pragma once
// Derived objects: invisible objects that tie three objects by a
// construction (midpoint of two points, perpendicular bisector of two
// points, bisector of two lines, tangent of a curve at a point). Each
// keeps one dependency relation to each of its objects and answers the
// recipe that computes whichever of them is to be recomputed.
#include "firmware/geometry/model/objects/vertex.h"

class edge;

class gderived : public vertex {
 public:
  gderived() = default;
  gderived(gobject* first, gobject* second, gobject* third) : object{first, second, third} {}
  // The three objects, then the three relations.
  void write(CPWriteFile& file) override;
  void read(CPReadFile& file) override;
  int32_t pick_kind() const override { return 2; }
  bool is_pickable() const override { return false; }
  void mark_from_inputs() override;
  void select_from_ends() override;
  // Forgets the relations; no list is touched.
  void detach() override;
  void mark_self_input() override;
  // The copy made in this pass, else a copy on copies of the three objects
  // (no relations), appended and linked.
  gobject* duplicate(gob_list* list) override;
  // The three dependency relations, added in order.
  void add_implied_relations(GeometryDocument* doc) override;
  // Only with 4 constraints: the recipe of the object to recompute.
  bool free_construction(construction** out, bool create) override;

  // A new object of the same class on the three objects.
  virtual gderived* derived_clone(gobject* first, gobject* second, gobject* third) const = 0;
  // The recipe for the present placing of the relations (null when its
  // maker is missing or memory runs out).
  virtual construction* derived_make_construction() const = 0;

  gobject* object[3] = {};
  edge* relation[3] = {};

 protected:
  // The first and last ends of the dependency relation of object i.
  virtual gobject* relation_first(int32_t i) { return i < 3 ? this : nullptr; }
  virtual gobject* relation_second(int32_t i) { return object[i]; }
  bool placed(int32_t i) const;
};

class gmidpoint : public gderived {
 public:
  using gderived::gderived;
  int32_t class_tag() const override { return 44; }
  gderived* derived_clone(gobject* a, gobject* b, gobject* c) const override;
  construction* derived_make_construction() const override;
};

class gperpendicular_bisector : public gderived {
 public:
  using gderived::gderived;
  int32_t class_tag() const override { return 42; }
  // Makes the bisector line first when there is none.
  void add_implied_relations(GeometryDocument* doc) override;
  gderived* derived_clone(gobject* a, gobject* b, gobject* c) const override;
  construction* derived_make_construction() const override;
};

class gangle_bisector : public gderived {
 public:
  gangle_bisector() = default;
  // The sides from the lines' present position, the second turned by
  // `turn` (+1 or -1); the bisector line is made when added.
  gangle_bisector(gobject* first, gobject* second, int32_t turn);
  // The six references, then a 1-byte block: first side, second side
  // (1 for +1).
  void write(CPWriteFile& file) override;
  void read(CPReadFile& file) override;
  int32_t class_tag() const override { return 43; }
  void add_implied_relations(GeometryDocument* doc) override;
  gderived* derived_clone(gobject* a, gobject* b, gobject* c) const override;
  construction* derived_make_construction() const override;

  int32_t side1 = 0;
  int32_t side2 = 0;
};

class gcurve_tangent : public gderived {
 public:
  using gderived::gderived;
  int32_t class_tag() const override { return 51; }
  // Also marks its three relations and the tangent line.
  void mark_from_inputs() override;
  // Only the curve and the line count; the point is then selected too.
  void select_from_ends() override;
  gderived* derived_clone(gobject* a, gobject* b, gobject* c) const override;
  construction* derived_make_construction() const override;

 protected:
  // The curve and the point depend on this object; this on the line.
  gobject* relation_first(int32_t i) override { return i < 2 ? object[i] : this; }
  gobject* relation_second(int32_t i) override { return i < 2 ? this : object[2]; }
};

// The sides of an angle bisector from the two lines' present position.
void gangle_bisector_sides(const gobject* first, const gobject* second, int32_t* side1, int32_t* side2);
