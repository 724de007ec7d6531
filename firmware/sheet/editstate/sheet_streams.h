#pragma once
// Where the packed streams of a sheet item lie (shared by the loader and
// the packers of the editor state).
#include <cstdint>

struct SheetStreams {
  uint32_t plain = 0;  // end of the plain part: stream A's header, or B's, or the trailer
  bool packed = false;
  bool a = false, b = false;
  uint32_t a_size = 0, b_size = 0;  // header and padded data
};

// Reads the trailer of a sound sheet of `size` bytes; false when it does not
// fit the item (sizes past the item, not multiples of 4, flags other than
// 0 and 1, or a plain part, streams and trailer that do not make the size).
bool sheet_read_streams(const uint8_t* data, uint32_t size, SheetStreams* out);
// The zlib data of a stream (after its header) and its length.
inline uint32_t sheet_stream_a_data(const SheetStreams& s) { return s.plain + 16; }
inline uint32_t sheet_stream_b_data(const SheetStreams& s) { return s.plain + (s.a ? s.a_size : 0) + 16; }
