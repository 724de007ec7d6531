#pragma once
// Helpers shared by the matrix files.
#include <cstdint>

#include "firmware/storage/matrices/matrices.h"

constexpr uint32_t kMatHeader = 16;
constexpr uint32_t kMatSlot = 12;
constexpr uint32_t kMatMaxDim = 999;

struct MatShape {
  uint8_t header[16];
  uint32_t rows, columns, size;
  bool complex;
  // Offsets of element (r, c)'s real and imaginary parts.
  uint32_t real_at(uint32_t r, uint32_t c) const { return kMatHeader + kMatSlot * ((r - 1) * columns + c - 1); }
  uint32_t imag_at(uint32_t r, uint32_t c) const { return real_at(rows + r, c); }
  uint32_t cells() const { return rows * columns; }
};

// Finds the item (kind 6, becomes current) and reads its shape; 26 when the
// header's dimensions do not fit the item.
int mat_select(uint8_t code, int matrix, MatShape* shape);
int mat_read_shape(MatShape* shape);
uint32_t mat_free_memory();
