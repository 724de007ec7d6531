#pragma once
// A stand-in for the transformation objects of the Geometry model until
// they land: an object (class tag 22) that holds a map and answers it, for
// the tests of the figures' images.
#include "firmware/geometry/model/objects/gobject.h"
#include "firmware/geometry/numerics/kernel/geo_transform.h"

class StandinTransform : public gobject {
 public:
  explicit StandinTransform(const GeoTransform& m) : map(m) {}
  int32_t class_tag() const override { return 22; }
  int32_t ce_type() const override { return 13; }
  const GeoTransform* transformation() const override { return &map; }
  GeoTransform map;
};
