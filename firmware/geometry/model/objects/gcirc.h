#pragma once
// Points and circles: a point is a circle of radius 0 where recipes are
// chosen, so both share the choice of their construction.
#include "firmware/geometry/model/objects/gbasic_geomobj.h"

class gcirc : public gbasic_geomobj {
 public:
  // True when a recipe exists for the object's relations (by constraint
  // count, 0-3); with create, a new one (owned by the caller; null when
  // memory runs out) goes to *out. A needed relation that is missing
  // answers false.
  bool free_construction(construction** out, bool create) override;
  // A copy at the same place.
  virtual gcirc* clone() const = 0;

 protected:
  virtual bool construction_one(construction** out, bool create);
  bool construction_two(construction** out, bool create);
  bool construction_three(construction** out, bool create);
};

// Whether two distance relations of the object may be solved together:
// their other ends are not concentric (and, where a congruence object is
// one of them, not already tied by an unplaced relation).
bool geo_relation_pair_allowed(gobject* object, gobject* r1, gobject* r2);
