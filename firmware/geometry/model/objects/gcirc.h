#pragma once
// Points and circles: a point is a circle of radius 0 where recipes are
// chosen, so both share the choice of their construction.
#include "firmware/geometry/model/objects/gbasic_geomobj.h"

class gcirc : public gbasic_geomobj {
 public:
  // True when a recipe exists for the object's relations; with create, a new
  // one (owned by the caller; null when memory runs out) goes to *out.
  // Free objects (no constraints, or pinned or held with two) get the null
  // construction; the recipes of constrained ones are not built yet.
  bool free_construction(construction** out, bool create) override;
  // A copy at the same place.
  virtual gcirc* clone() const = 0;
};
