#pragma once
// PNG pictures of screen captures: an expected capture file may be a PNG of
// any common kind (read back as 8-bit RGB), and a finished replayed capture
// file becomes one PNG of all its screens, one below the other.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "host/keylog/capturefile/capture_format.h"

// A decoded picture: 8-bit red, green, blue, rows top first.
struct CaptureImage {
  uint32_t width = 0;
  uint32_t height = 0;
  std::vector<uint8_t> rgb;
  void clear() { *this = CaptureImage{}; }
};

// Pictures with more pixels than 4,000 screens are not decoded.
constexpr uint64_t kCaptureMaxPngPixels = uint64_t{kCaptureWidth} * kCaptureHeight * kCaptureMaxPngRecords;

// True when the first 8 bytes are the PNG signature (a shorter file is no
// PNG). Reads from the start of `file` and leaves it at its start.
bool capture_is_png(FILE* file);
bool capture_is_png_bytes(const uint8_t* bytes, size_t count);

// Decodes the PNG at `path` into `out` as 8-bit RGB: palette and grey are
// expanded, alpha and the low byte of 16-bit samples dropped. A picture of
// fewer than 8 bits a pixel, a larger one than kCaptureMaxPngPixels, one that
// declares more rows than its file's bytes can hold, or one that is no
// readable PNG gives false and an empty `out`.
bool capture_decode_png(const std::string& path, CaptureImage* out);

// Fills `rows` RGB rows from `first_row` into `rgb`; false stops the write.
using CapturePngBand = std::function<bool(uint32_t first_row, uint32_t rows, uint8_t* rgb)>;
// Writes an 8-bit RGB PNG (zlib level 9, all five row filters, gamma 1.0)
// band by band of `band_rows` rows, in place of any file at `path` as one
// replacement; false (errno set) when it cannot be written (any old file
// is kept).
bool capture_write_png(const std::string& path, uint32_t width, uint32_t height, uint32_t band_rows,
                       const CapturePngBand& fill);

struct CaptureConversion {
  bool converted = false;  // the file now holds a PNG
  uint32_t width = 0;
  uint32_t height = 0;
  int error = 0;  // the system's reason when the PNG could not be written (the capture file stays)
};
// Turns a replayed capture file with 1 to 4,000 records into one PNG of
// 384 × (216 × records) under the same name; the PNG is written to a hidden
// temporary file beside it, then renamed over it in one step. Any other
// file (a PNG already, a damaged one, an unknown mark, a missing one) is
// left as it is, with no error.
CaptureConversion capture_to_png(const std::string& path);
