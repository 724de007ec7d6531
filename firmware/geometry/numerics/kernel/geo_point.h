#pragma once
// The records the Geometry kernel passes around: a point or vector, a line
// and a rectangle of the world.
#include <cstdint>

#include "firmware/number/kernel/bcd_records.h"

// x then y; the zero point has every byte 0.
struct GeoPoint {
  BcdWork x;
  BcdWork y;
};

// The line a x + b y + c = 0; (a, b) is its normal, of length 1 wherever
// the kernel made the line.
struct GeoLine {
  BcdWork a;
  BcdWork b;
  BcdWork c;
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

// A circle as the Geometry code passes it around: centre, then radius.
struct GeoCircle {
  GeoPoint centre;
  BcdWork radius;
};
