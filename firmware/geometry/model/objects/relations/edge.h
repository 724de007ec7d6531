#pragma once
// The base of every relation: an object that ties two other objects of the
// document, its ends, by a condition. A relation draws nothing; it tells
// the constraint counter how many degrees of freedom it takes (its weight,
// flag word 0 bits 2-5), carries the removal marks from one end to the
// other, and its kind (ce_type) tells the planner which recipe recomputes
// the constrained end. The relation never owns its ends.
#include <cstdint>

#include "firmware/geometry/model/objects/gobject.h"

// Tag, kind and weight of a relation class (tools/geometry/classes.tsv).
struct GeoRelationTraits {
  int32_t tag;
  int32_t kind;
  int32_t weight;
};
#include "firmware/geometry/model/objects/relations/relation_traits.inc"

class edge : public gobject {
 public:
  // The reader's reset form: both ends null, the weight as the gobject
  // initialisation leaves it (2) until the record replaces the flag words.
  edge() = default;
  // Unattached between the ends; weight 1. Adding it to the document
  // attaches it.
  edge(gobject* first, gobject* second);

  // Tag, flag words and name; then the two ends as references.
  void write(CPWriteFile& file) override;
  // Also refuses (error 25) a record whose ends cannot stand in a live
  // relation of the class (see ends_acceptable).
  void read(CPReadFile& file) override;
  // Takes the move mark when an end carries it.
  void mark_from_inputs() override;
  // Selected through parts when every existing end is selected (or itself
  // selected through parts).
  void select_from_ends() override;
  // Without the move mark: the ends lose the input mark.
  void unmark_inputs() override;
  // Out of both ends' relation lists (an end without a list is skipped).
  void detach() override;
  void mark_self_input() override;
  // The copy made in this pass, else a clone between copies of the ends
  // with this relation's flag words, appended to the list (null when the
  // class does not clone).
  gobject* duplicate(gob_list* list) override;
  void add_implied_relations(GeometryDocument*) override { attach_to_ends(); }
  // Into each end's relation list in kind order (the list made when missing).
  void attach_to_ends() override;
  int32_t is_relation() const override { return 1; }
  bool is_pickable() const override { return false; }

  // A new relation of the same class between the given ends; null in edge.
  virtual edge* clone_with_ends(gobject*, gobject*) const { return nullptr; }
  virtual void spare_hook_a(int32_t, int32_t, int32_t, int32_t, int32_t) {}
  virtual void spare_hook_b(int32_t, int32_t, int32_t, int32_t, int32_t) {}
  virtual int32_t is_distance() const { return 0; }
  // The number a measuring relation holds; zero here.
  virtual BcdWork relation_value() const;
  // Whether ends read from a record can stand in a live relation of this
  // class: the first end is present and not the relation itself.
  virtual bool ends_acceptable() const;

  // Sets the weight field (flag word 0 bits 2-5).
  void set_weight(int32_t w);
  // The end that is not `end` (the first end when `end` is neither).
  gobject* other_end(const gobject* end) const { return end == first_end ? second_end : first_end; }

  gobject* first_end = nullptr;
  gobject* second_end = nullptr;
};

// Whether an object carries the move mark.
inline bool geo_has_move_mark(const gobject* o) { return o && (o->flags0 & gflag0::kMoveMark); }
