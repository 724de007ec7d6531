#pragma once
// Bounds-checked field access over a conversion span, shared by the item
// layouts and the document walkers. Every accessor answers false when the
// field does not lie wholly inside the span; the caller then stops.
#include <cstdint>

#include "firmware/storage/byteorder/byteorder.h"

namespace byteorder {

inline bool fits(const ConvertSpan& s, uint64_t at, uint64_t n) { return at <= s.length && n <= s.length - at; }

// Memory order is little-endian whatever the host.
inline uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
inline uint32_t le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

bool swap16(const ConvertSpan& s, uint64_t at);
bool swap32(const ConvertSpan& s, uint64_t at);

// A count field: swapped before it is read in direction 0, after in direction 1.
bool count16(const ConvertSpan& s, uint64_t at, int direction, uint32_t* value);
bool count32(const ConvertSpan& s, uint64_t at, int direction, uint32_t* value);
// Reads a field in memory order without changing it.
bool read16(const ConvertSpan& s, uint64_t at, int direction, uint32_t* value);
bool read32(const ConvertSpan& s, uint64_t at, int direction, uint32_t* value);

// The part of a span from `at`, `n` bytes long (callers check `fits` first).
inline ConvertSpan sub(const ConvertSpan& s, uint64_t at, uint64_t n) {
  return ConvertSpan{s.start + at, static_cast<uint32_t>(n)};
}

}  // namespace byteorder
