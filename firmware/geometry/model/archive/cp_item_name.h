#pragma once
// Main-memory item and folder names as the geometry files keep them: the
// main memory's own padded form (at most 8 bytes, two-byte characters whole,
// zeros after) in 9-byte buffers.
#include <cstring>

#include "firmware/storage/mainmem/mainmem.h"

// The name, whole characters of at most 8 bytes, then zeros to byte 9.
inline void cp_item_name_copy(char* dst, const char* src) {
  MmName padded;
  mm_pad_name(src, &padded);
  std::memcpy(dst, padded.b, 8);
  dst[8] = 0;
}

// Both names padded alike are the same 8 bytes.
inline bool cp_item_name_same(const char* a, const char* b) {
  MmName x, y;
  mm_pad_name(a, &x);
  mm_pad_name(b, &y);
  return std::memcmp(x.b, y.b, 8) == 0;
}
