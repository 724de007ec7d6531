#pragma once
// Main-memory item and folder names: at most 8 bytes of calculator text (a
// two-byte character is whole, Xmin's second byte 0 included), kept in
// 9-byte buffers padded with zeros as main memory pads them.
#include <cstring>

#include "firmware/screen/calcstring/calc_string.h"

// The name, whole characters of at most 8 bytes, then zeros to byte 9.
inline void cp_item_name_copy(char* dst, const char* src) {
  std::memset(dst, 0, 9);
  if (src) str_copy_n(8, dst, src);
}

// Both names padded alike are the same 8 bytes.
inline bool cp_item_name_same(const char* a, const char* b) {
  char x[9], y[9];
  cp_item_name_copy(x, a);
  cp_item_name_copy(y, b);
  return str_compare_n(8, x, y) == 0;
}
