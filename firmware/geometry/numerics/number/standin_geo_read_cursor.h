#pragma once
// Stands in for the document archive's reader until it is built: a cursor
// over bytes in memory with the two calls a number read makes of the
// archive. The archive's reader replaces it, and geo_read_number then takes
// the archive.
#include <cstddef>
#include <cstdint>

// The read error of a read past the end of the data.
constexpr int kGeoReadPastEnd = 25;

struct GeoReadCursor {
  const uint8_t* data = nullptr;
  size_t size = 0;
  size_t position = 0;
  uint32_t byte_count = 0;  // bytes counted since the last byte-aligned read began
  int pending_bits = 0;     // bits left of a partly read bit-field byte
  int error = 0;            // 0, or kGeoReadPastEnd once a read ran out of data

  // What every byte-aligned read does first: the pending bit-field byte is
  // dropped and the byte count starts again.
  void begin_byte_read();
  // Copies n bytes, or after an error or at the end only what remains
  // (setting kGeoReadPastEnd); true while no error is set.
  bool read_bytes(void* out, size_t n);
};
