#pragma once
// What the template handlers share: laying out one box in a font, and the
// extents of boxes placed around a reference line.
#include <cstdint>

#include "firmware/expr/mathio/layout/math_box.h"

// Lays out the box that starts at p at (x, y), in the small font when asked.
// measure: drawing off (position ignored); else it is laid out only while the
// layout places boxes (drawing, tracking the cursor, hit-testing). Returns the byte that ended it (a box closer, step
// or divider), null on failure or when it ends on anything else.
const uint8_t* mathio_lay_box(const uint8_t* p, MathBox* box, int x, int y, bool small_font, bool measure);

// Extents of boxes placed at reference offsets from a line.
struct MathExtent {
  int above = 0, below = 6;
  // A box whose own reference line lies `offset` rows below the line.
  void take(const MathBox& b, int offset) {
    if (math_box_above(b) - offset > above) above = math_box_above(b) - offset;
    if (math_box_below(b) + offset > below) below = math_box_below(b) + offset;
  }
  MathBox box(int width) const { return math_box_from_extents(width, above, below); }
};

// Text of one token code in calculator characters.
void mathio_token_name(char* dst, unsigned code);
