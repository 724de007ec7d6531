#pragma once
// The template handlers of the 2-D layout, one per template kind.
#include <cstdint>

#include "firmware/expr/mathio/layout/math_box.h"

// Lays out the template whose head is at head, left edge x, reference line
// y; `run` is the run laid out before it (the base of a power). Returns the
// template's last byte, null on failure; box receives the template's box.
const uint8_t* mathio_layout_template(const uint8_t* head, const MathBox& run, MathBox* box, int x, int y);
