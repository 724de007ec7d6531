#pragma once
// Recipes that compute an object of a Geometry document from its inputs.
// The base answers as a recipe with nothing to do; the recipe classes
// override what they compute. A construction owns none of the objects it
// points to.
#include "firmware/geometry/numerics/memory/geo_heap.h"

class gobject;

class construction : public GeoHeapObject {
 public:
  virtual ~construction() = default;
  virtual bool is_special() const { return false; }
  virtual bool inputs_defined() const { return true; }
  virtual void invalidate_result() {}
  virtual void compute() {}
  virtual bool is_solvable() const { return true; }
  virtual void set_result_style() {}
  virtual void attach_to_relation_end() {}
};

// The recipe of a free object: nothing to compute; it marks the object
// defined.
class null_construction : public construction {
 public:
  explicit null_construction(gobject* object) : result(object) {}
  void compute() override;

  gobject* result;
};
