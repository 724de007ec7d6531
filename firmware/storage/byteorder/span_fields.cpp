/*
 * Swaps and reads 16- and 32-bit fields in a span, testing the bounds before touching a byte, so a
 * refused field is left unchanged. `direction` tells which order a field has on entry: bytes 01 02
 * read as 0x0102 in direction 0 and as 0x0201 in direction 1.
 */
#include "firmware/storage/byteorder/span_fields.h"

#include <utility>

namespace byteorder {

bool swap16(const ConvertSpan& s, uint64_t at) {
  if (!fits(s, at, 2)) return false;
  std::swap(s.start[at], s.start[at + 1]);
  return true;
}

bool swap32(const ConvertSpan& s, uint64_t at) {
  if (!fits(s, at, 4)) return false;
  std::swap(s.start[at], s.start[at + 3]);
  std::swap(s.start[at + 1], s.start[at + 2]);
  return true;
}

bool read16(const ConvertSpan& s, uint64_t at, int direction, uint32_t* value) {
  if (!fits(s, at, 2)) return false;
  const uint8_t* p = s.start + at;
  // In direction 0 the field is still in file order (big-endian).
  *value = direction == 0 ? static_cast<uint32_t>(p[0] << 8 | p[1]) : le16(p);
  return true;
}

bool read32(const ConvertSpan& s, uint64_t at, int direction, uint32_t* value) {
  if (!fits(s, at, 4)) return false;
  const uint8_t* p = s.start + at;
  *value = direction == 0 ? (static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
                             static_cast<uint32_t>(p[2]) << 8 | p[3])
                          : le32(p);
  return true;
}

// The read must come first, since after the swap the bytes are no longer in the order that
// `direction` names. A failed read skips the swap.
bool count16(const ConvertSpan& s, uint64_t at, int direction, uint32_t* value) {
  return read16(s, at, direction, value) && swap16(s, at);
}

bool count32(const ConvertSpan& s, uint64_t at, int direction, uint32_t* value) {
  return read32(s, at, direction, value) && swap32(s, at);
}

}  // namespace byteorder
