#include "firmware/geometry/numerics/number/geo_read_number.h"

#include <cstring>

BcdWork geo_read_number(GeoReadCursor& reader) {
  reader.begin_byte_read();
  reader.byte_count += 12;
  BcdWork x;
  std::memset(x.bytes, 0, sizeof x.bytes);
  reader.read_bytes(x.bytes, sizeof x.bytes);
  const uint8_t high = x.bytes[10];
  x.bytes[10] = x.bytes[11];
  x.bytes[11] = high;
  return x;
}
