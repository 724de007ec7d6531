#pragma once
// The measure of a laid-out run of 2-D text. A box sits on a reference line:
// lower + 6 rows of it lie below that line, height - lower - 6 above it.
#include <cstdint>

struct MathBox {
  uint16_t width;
  uint16_t height;
  uint16_t lower;
};

// Rows above and below the reference line.
inline int math_box_above(const MathBox& b) { return b.height - b.lower - 6; }
inline int math_box_below(const MathBox& b) { return b.lower + 6; }

// Box b placed right after box a on the same reference line.
inline MathBox math_box_after(const MathBox& a, const MathBox& b) {
  const int lower = a.lower > b.lower ? a.lower : b.lower;
  int up_a = a.height - a.lower, up_b = b.height - b.lower;
  if (up_a < 0) up_a = 0;
  if (up_b < 0) up_b = 0;
  const int up = up_a > up_b ? up_a : up_b;
  return {static_cast<uint16_t>(a.width + b.width), static_cast<uint16_t>(lower + up), static_cast<uint16_t>(lower)};
}

// A box from its extents around the reference line.
inline MathBox math_box_from_extents(int width, int above, int below) {
  if (below < 6) below = 6;
  return {static_cast<uint16_t>(width), static_cast<uint16_t>(above + below), static_cast<uint16_t>(below - 6)};
}
