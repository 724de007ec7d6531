#pragma once
// 2-D lists and matrices: elements in braces or in one pair of brackets.
#include <cstdint>

#include "firmware/expr/mathio/layout/math_box.h"

constexpr int kMathListMax = 20;
constexpr int kMathMatrixMax = 6;

// Handlers as in layout_templates.h; they return the list's or matrix's
// closing byte.
const uint8_t* mathio_layout_list(const uint8_t* head, const MathBox& run, MathBox* box, int x, int y);
const uint8_t* mathio_layout_matrix(const uint8_t* head, const MathBox& run, MathBox* box, int x, int y);
