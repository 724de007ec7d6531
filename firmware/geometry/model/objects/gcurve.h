#pragma once
// Curves that are not ruler-and-compass objects: they add the operations
// of a traced curve (its nearest point, its tangent line) and making an
// empty object of their own class.
#include "firmware/geometry/model/objects/vertex.h"

class gcurve : public vertex {
 public:
  using gobject::nearest_point;
  // The curve point nearest to p.
  virtual GeoPoint nearest_point(const GeoPoint& p) = 0;
  // The tangent at the curve point nearest to p (t in/out: its parameter),
  // as a x + b y + c = 0 with (a, b) of length 1 when it is not too short.
  virtual GeoLine tangent_line(const GeoPoint& p, BcdWork* t) = 0;
  // A new empty object of the same class; null when memory is short.
  virtual gcurve* new_instance() const = 0;
};
