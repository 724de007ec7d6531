#pragma once
// What the readers and writers of the "@PICTPLT" items share: the item
// lookup that refuses a short item, the in-place write, and the
// little-endian field accessors.
#include <cstdint>

// The item's data when it holds at least `size` bytes (it becomes the
// current item); null otherwise, with the lookup code (64 for a short one).
const uint8_t* pplot_find_item(const char* name, uint32_t size, int* code);
// `n` bytes at `offset` of the item: 0 or the storage code.
int pplot_write_item(const char* name, const void* bytes, uint32_t offset, uint32_t n);
// Makes the item (after deleting a short one), `source` or zeros, and the
// folder when it is missing: 0 or the code.
int pplot_make_item(const char* name, uint32_t size, const void* source);

inline uint16_t pplot_get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
inline void pplot_put16(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
inline void pplot_put32(uint8_t* p, uint32_t v) {
  pplot_put16(p, v & 0xFFFF);
  pplot_put16(p + 2, v >> 16);
}
