// Reading a picture strip's pixels from a picture file: its headers, its
// block-1 descriptor (which refreshes the strip's record) and the zlib
// stream of its pixels. Every count read from the file is checked before
// it sizes a read or the inflation.
#include <cstring>

#include "firmware/noterra/picture/notr_picture.h"
#include "firmware/picture/pict.h"
#include "firmware/storage/sfile/sfile_zlib.h"

namespace {
constexpr int32_t kHeaderAt = 32;
constexpr int32_t kDescriptorAt = 184;
constexpr int32_t kLengthAt = 204;
constexpr int32_t kStreamAt = 208;
constexpr uint16_t kColourMode16 = 16;
constexpr uint16_t kColourMode4Bit = 3;
constexpr uint8_t kZlib = 1;

uint16_t be16(const uint8_t* p) { return static_cast<uint16_t>(p[0] << 8 | p[1]); }
uint32_t be32(const uint8_t* p) {
  return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | uint32_t{p[3]};
}
bool read_exact(StorageHandle handle, int32_t at, uint8_t* out, int32_t count) {
  return fls_read(handle, at, out, count) == count;
}
}  // namespace

uint8_t* notr_picture_buffer() {
  static uint8_t buffer[kNotrPicBufferSize];
  return buffer;
}

int32_t notr_inflate_picture(StorageHandle handle, int32_t* offset, uint32_t expected, uint8_t* buffer, int scrambled) {
  if (!buffer) return NOTR_PIC_BAD;
  if (expected > kNotrPicBufferSize) return NOTR_PIC_NO_INFLATE;
  const int r =
      sfile_inflate_from_file_chunked(handle, offset, buffer, expected, scrambled, kNotrPicReadChunk, nullptr);
  return r == 0 ? NOTR_PIC_OK : NOTR_PIC_NO_INFLATE;
}

int32_t notr_read_picture_file(uint8_t* record, StorageHandle handle, uint8_t* buffer, int32_t n) {
  if (!buffer) return NOTR_PIC_NO_BUFFER;
  uint8_t header[kPictHeaderSize];
  if (!read_exact(handle, kHeaderAt, header, kPictHeaderSize) || header[0] != 'C' || header[1] != 'P')
    return NOTR_PIC_BAD;
  if (!(be16(header + 22) & PICT_IMAGE)) return NOTR_PIC_NO_BLOCK;

  uint8_t block[kPictBlockHeaderSize];
  if (!read_exact(handle, kDescriptorAt, block, kPictBlockHeaderSize)) return NOTR_PIC_BAD;
  const uint16_t width = be16(block + 10), height = be16(block + 12), mode = be16(block + 14);
  if (notr_build_picture_strip(width, n, nullptr, nullptr, height, be32(block + 4), mode, 0, record) != 0)
    return NOTR_PIC_BAD;
  const uint32_t pixels = uint32_t{width} * height;
  const uint32_t expected = mode == kColourMode16 ? pixels * 2 : mode == kColourMode4Bit ? pixels / 2 : pixels / 8;
  // Only 16-bit and 4-bit pixels can be drawn; plain (not compressed) pixel
  // data is not read here. Either way the strip shows its frame only.
  if (mode != kColourMode16 && mode != kColourMode4Bit) return NOTR_PIC_BAD;
  if (block[16] != kZlib) {
    fls_seek(handle, kLengthAt);
    return NOTR_PIC_BAD;
  }

  uint8_t length[4];
  if (!read_exact(handle, kLengthAt, length, 4)) return NOTR_PIC_BAD;
  int scrambled = 0;
  switch (pict_stream_transform_flag(handle)) {
    case -1:
    case -2:
      return NOTR_PIC_BAD;
    case 2:
      return NOTR_PIC_REFUSED;
    case 1:
      scrambled = 1;
      break;
    default:
      break;
  }
  int32_t at = kStreamAt;
  return notr_inflate_picture(handle, &at, expected, buffer, scrambled) == 0 ? NOTR_PIC_OK : NOTR_PIC_NO_INFLATE;
}
