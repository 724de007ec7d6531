#pragma once
// A rectangle of pixels: four integer edges, inclusive.
#include <cstdint>

struct CPRect {
  int32_t left;
  int32_t top;
  int32_t right;
  int32_t bottom;

  // The offset's x moves the left and right edges, its y the top and bottom.
  void move_by(const int32_t offset[2]) {
    left += offset[0];
    right += offset[0];
    top += offset[1];
    bottom += offset[1];
  }
  void assign(const CPRect& other) { *this = other; }
};
