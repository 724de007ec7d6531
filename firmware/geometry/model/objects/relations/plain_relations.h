#pragma once
// The relations without data of their own: each differs from edge only in
// its class tag, kind and weight (tools/geometry/classes.tsv), and
// gngon_point (like gon_curve) in one stored vertex index.
#include <new>

#include "firmware/geometry/model/objects/relations/edge.h"

// One plain relation class: Self is the class, T its traits; SelfInput
// false for the relations that never mark themselves as inputs.
template <class Self, const GeoRelationTraits& T, bool SelfInput = true>
class plain_relation : public edge {
 public:
  plain_relation() = default;
  plain_relation(gobject* first, gobject* second) : edge(first, second) { set_weight(T.weight); }
  int32_t class_tag() const override { return T.tag; }
  int32_t ce_type() const override { return T.kind; }
  void mark_self_input() override {
    if (SelfInput) edge::mark_self_input();
  }
  edge* clone_with_ends(gobject* first, gobject* second) const override {
    Self* copy = new (std::nothrow) Self(first, second);
    if (copy) copy->copy_own_fields(static_cast<const Self&>(*this));
    return copy;
  }
  // Classes with fields of their own copy them here.
  void copy_own_fields(const Self&) {}
};

class gincidence : public plain_relation<gincidence, kTraits_gincidence> {
 public:
  using plain_relation::plain_relation;
};
class gtangency : public plain_relation<gtangency, kTraits_gtangency> {
 public:
  using plain_relation::plain_relation;
};
class gellipse_tangency : public plain_relation<gellipse_tangency, kTraits_gellipse_tangency> {
 public:
  using plain_relation::plain_relation;
};
class gconcentric : public plain_relation<gconcentric, kTraits_gconcentric, false> {
 public:
  using plain_relation::plain_relation;
};
class gellipse_center : public plain_relation<gellipse_center, kTraits_gellipse_center, false> {
 public:
  using plain_relation::plain_relation;
  // The second end must be a three-point ellipse.
  bool ends_acceptable() const override;
};
class gellipse_axis_point : public plain_relation<gellipse_axis_point, kTraits_gellipse_axis_point, false> {
 public:
  using plain_relation::plain_relation;
  bool ends_acceptable() const override;
};
class gdependency : public plain_relation<gdependency, kTraits_gdependency, false> {
 public:
  using plain_relation::plain_relation;
};
class gopposite : public plain_relation<gopposite, kTraits_gopposite> {
 public:
  using plain_relation::plain_relation;
};
class gngon_center : public plain_relation<gngon_center, kTraits_gngon_center, false> {
 public:
  using plain_relation::plain_relation;
  // The second end must be a regular polygon.
  bool ends_acceptable() const override;
};

// A point that is vertex number `index` of a regular polygon.
class gngon_point : public plain_relation<gngon_point, kTraits_gngon_point, false> {
 public:
  gngon_point() = default;
  gngon_point(gobject* point, gobject* polygon, uint32_t k = 0) : plain_relation(point, polygon), index(k) {}
  // The two references, then the index as u16.
  void write(CPWriteFile& file) override;
  void read(CPReadFile& file) override;
  bool ends_acceptable() const override;
  void copy_own_fields(const gngon_point& from) { index = from.index; }

  uint32_t index = 0;
};
