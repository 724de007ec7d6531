#pragma once
// Recipes that compute an object of a Geometry document, its result, from
// other objects, its inputs (reached through the relations the recipe
// holds). The base answers as a recipe with nothing to do; the recipe
// classes override what they compute. Branch numbers are read from the
// figure only when the recipe is attached, so a result stays on its
// solution while inputs move. A construction owns none of the objects it
// points to.
#include "firmware/geometry/numerics/memory/geo_heap.h"

class gobject;

class construction : public GeoHeapObject {
 public:
  virtual ~construction() = default;
  // Only the line-at-angle-and-distance recipe: it is queued first.
  virtual bool is_special() const { return false; }
  // Every relation and input the recipe reads is defined.
  virtual bool inputs_defined() const { return true; }
  // Clears both defined bits of the result.
  virtual void invalidate_result() {}
  virtual void compute() {}
  // Whether compute would find a solution now.
  virtual bool is_solvable() const { return true; }
  // The result satisfies the relations the recipe reads to the
  // arithmetic's precision already: the update leaves it as it is.
  virtual bool result_holds() const { return false; }
  // Writes the result's weight field.
  virtual void set_result_style() {}
  // Takes the inputs from the relations' other ends and records the
  // branch numbers from the present figure.
  virtual void attach_to_relation_end() {}
  // The object the recipe computes (null where a class has none).
  virtual gobject* result() const { return nullptr; }
};

// The recipe of a free object: nothing to compute; attaching marks the
// object defined, and its weight is 2.
class null_construction : public construction {
 public:
  explicit null_construction(gobject* object) : object_(object) {}
  void compute() override;
  void set_result_style() override;
  void attach_to_relation_end() override;
  gobject* result() const override { return object_; }

 private:
  gobject* object_;
};

// Clears both defined bits of an object (null ignored): what a recipe
// without a solution leaves.
void geo_cons_invalidate(gobject* result);
