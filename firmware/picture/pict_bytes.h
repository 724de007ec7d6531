#pragma once
// Byte order and raw file access shared by the picture routines.
#include <cstdint>

#include "firmware/picture/pict.h"

namespace pict {
inline uint16_t swap16(uint16_t v) { return static_cast<uint16_t>((v >> 8) | (v << 8)); }
inline uint32_t swap32(uint32_t v) {
  return (v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24);
}
inline uint32_t read_be32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}
inline void write_be32(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v >> 24);
  p[1] = static_cast<uint8_t>(v >> 16);
  p[2] = static_cast<uint8_t>(v >> 8);
  p[3] = static_cast<uint8_t>(v);
}
// The file stores big-endian numbers; the records hold them in host order.
inline uint16_t be16(uint16_t v) { return swap16(v); }
inline uint32_t be32(uint32_t v) { return swap32(v); }

// The device code of a handle.
inline int handle_device(StorageHandle h) { return h < 0 ? 0 : (h >> 24) & 0x0F; }
// The host descriptor of a handle.
inline int handle_fd(StorageHandle h) { return h & ~0x0F000000; }

// Writes `count` bytes at the current position: 0, or -4 when fewer went in
// or the device takes no pictures.
int write_all(StorageHandle handle, const void* data, int32_t count);
// Reads `count` bytes at `position`: the count read, or a negative error.
int read_at(StorageHandle handle, int32_t position, void* buffer, int32_t count);

// Header conversions between file order and memory order (either way).
void header_swap(PictureHeader* h);
void block_swap(PictBlockHeader* b);
// The file offset of the block of flag bit `bit`.
int64_t block_offset(const PictureHeader* h, int bit);
}  // namespace pict
