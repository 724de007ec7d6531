/*
 * Copies bytes from memory while moving a position forward; the first read that runs short still
 * copies what remains, and its error makes every later read fail without copying.
 */
#include "firmware/geometry/numerics/number/standin_geo_read_cursor.h"

#include <cstring>

void GeoReadCursor::begin_byte_read() {
  pending_bits = 0;
  byte_count = 0;
}

bool GeoReadCursor::read_bytes(void* out, size_t n) {
  if (error) return false;
  const size_t remaining = position <= size ? size - position : 0;
  if (n == 0 || remaining == 0 || remaining < n) error = kGeoReadPastEnd;
  const size_t take = n < remaining ? n : remaining;
  if (take) std::memcpy(out, data + position, take);
  position += take;
  return error == 0;
}
