#pragma once
// The records the Geometry kernel passes around: a point or vector, and a
// rectangle of the world.
#include <cstdint>

#include "firmware/number/kernel/bcd_records.h"

// x then y; the zero point has every byte 0.
struct GeoPoint {
  BcdWork x;
  BcdWork y;
};

// Left x, right x, top y, bottom y (top the larger y), then a valid flag
// (0 = empty).
struct NumRect {
  BcdWork left;
  BcdWork right;
  BcdWork top;
  BcdWork bottom;
  int32_t valid;
};
