#pragma once
// A stand-in for the conic object of the Geometry model until it lands:
// an object (class tag 2) that holds a conic shape and answers it, for the
// tests of the recipes that keep lines tangent to conics.
#include "firmware/geometry/model/objects/gbasic_geomobj.h"
#include "firmware/geometry/numerics/kernel/geo_conic.h"

class StandinConic : public gbasic_geomobj {
 public:
  explicit StandinConic(const GeoConicShape& s) : shape(s) {}
  int32_t class_tag() const override { return 2; }
  int32_t ce_type() const override { return 11; }
  bool conic_shape(GeoConicShape* out) const override {
    *out = shape;
    return true;
  }
  GeoConicShape shape;
};
