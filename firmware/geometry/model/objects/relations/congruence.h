#pragma once
// Congruence objects: two segments kept equal in length. gcongruence4 ties
// two independent segments AB and CD, gcongruence3 two segments PA and PB
// that share P. The object owns no relation but names its distance (and
// incidence) relations to the end points, answers the congruence recipe
// chosen by which of them the planner placed, and uses its parameter block
// as an auxiliary point or line. Its group number is its first segment's.
#include "firmware/geometry/model/objects/gbasic_geomobj.h"

class edge;

class gcongruence : public gbasic_geomobj {
 public:
  gcongruence() = default;
  gcongruence(gobject* first, gobject* second) : first_segment(first), second_segment(second) {}
  // Both segments and the object's own defined bit.
  int32_t is_defined() const override;
  int32_t ce_type() const override { return 1; }
  int32_t pick_kind() const override { return 1; }
  void mark_from_inputs() override;
  void select_from_ends() override;
  bool is_pickable() const override { return false; }

  gobject* first_part() const { return first_segment; }
  gobject* second_part() const { return second_segment; }
  // Both segments and the object visible: the switch of the tick marks.
  bool all_visible() const;
  // The first segment's congruence group number.
  int32_t tick_count() const;

  gobject* first_segment = nullptr;
  gobject* second_segment = nullptr;

 protected:
  // The relation field of a record: null or a relation of the class tag
  // (anything else refuses the record, error 25).
  static edge* read_relation(CPReadFile& file, int32_t tag);
  // The copy made in this pass, else `made` on copies of both segments
  // with this object's flag words, appended and linked.
  template <class Make>
  gobject* duplicate_with(gob_list* list, Make made);
};

class gcongruence4 : public gcongruence {
 public:
  gcongruence4() = default;
  gcongruence4(gobject* first, gobject* second) : gcongruence(first, second) {}
  void write(CPWriteFile& file) override;
  void read(CPReadFile& file) override;
  int32_t class_tag() const override { return 32; }
  void detach() override;
  void mark_self_input() override;
  void adjust_to_input(gobject* relation) override;
  gobject* duplicate(gob_list* list) override;
  // Four zero distances, one from each end point to this object.
  void add_implied_relations(GeometryDocument* doc) override;
  // Count 3: the endpoint recipe for the first of A, B, C whose relation
  // is placed, else for D.
  bool free_construction(construction** out, bool create) override;
  // A, B, C, D: the first segment's points, then the second's; the object's
  // own point() stays callable beside it.
  using gobject::point;
  gobject* point(int32_t i) const;

  edge* relation[4] = {};
};

class gcongruence3 : public gcongruence {
 public:
  gcongruence3() = default;
  // The shared point is found from the segments.
  gcongruence3(gobject* first, gobject* second);
  void write(CPWriteFile& file) override;
  // The shared point is not stored: it is found again.
  void read(CPReadFile& file) override;
  int32_t class_tag() const override { return 31; }
  void detach() override;
  void mark_self_input() override;
  void adjust_to_input(gobject* relation) override;
  gobject* duplicate(gob_list* list) override;
  // An incidence of P, then zero distances of A and B, to this object.
  void add_implied_relations(GeometryDocument* doc) override;
  // Count 2: P moves (midpoint recipe) when its incidence is placed; else
  // B moves unless A's relation is placed, then A.
  bool free_construction(construction** out, bool create) override;
  // P; A and B become the segments' other end points.
  void set_shared_point(gobject* p);
  // The point the two segments share, or null.
  gobject* common_point() const;

  gobject* shared = nullptr;
  gobject* a = nullptr;
  gobject* b = nullptr;
  edge* incidence = nullptr;
  edge* relation_a = nullptr;
  edge* relation_b = nullptr;
};

// A congruence for two segments: gcongruence3 when they share an end
// point, else gcongruence4 (null when memory runs out).
gcongruence* geo_make_congruence(gobject* first, gobject* second);
