// Reading picture blocks: block headers, images and view windows. Every
// size read from the file is checked before it sizes a read or an
// inflation.
#include <cstring>

#include "firmware/kernel/sysstate/state_table.h"
#include "firmware/picture/pict.h"
#include "firmware/picture/pict_bytes.h"
#include "firmware/storage/sfile/sfile_zlib.h"

namespace {
// Reads the picture header and reads the `size` bytes that begin the block
// of flag bit `bit`: 0 with its file offset, 1 when the block is absent,
// -2 when the header or the read fails.
int read_block_start(StorageHandle handle, int bit, void* out, int32_t size, int64_t* offset) {
  PictureHeader h;
  if (pict_check_header(handle, &h)) return -2;
  if (!(h.flags & (1u << bit))) return 1;
  int64_t at = pict::block_offset(&h, bit);
  if (at > INT32_MAX - size) return -2;
  if (pict::read_at(handle, static_cast<int32_t>(at), out, size) != size) return -2;
  *offset = at;
  return 0;
}

// The block header of flag bit `bit` in memory order.
int read_block(StorageHandle handle, int bit, PictBlockHeader* block, int64_t* offset) {
  PictBlockHeader b;
  int64_t at = 0;
  int r = read_block_start(handle, bit, &b, kPictBlockHeaderSize, &at);
  if (r) return r;
  pict::block_swap(&b);
  *block = b;
  if (offset) *offset = at;
  return 0;
}

int read_block_only(StorageHandle handle, int bit, PictBlockHeader* block) {
  if (!block) return -1;
  return read_block(handle, bit, block, nullptr);
}

int read_pixels(StorageHandle handle, int bit, uint8_t* destination) {
  if (!destination) return -1;
  PictBlockHeader b;
  int64_t at = 0;
  int r = read_block(handle, bit, &b, &at);
  if (r) return r;
  if (bit != 0 && b.word12 < 1) return -2;
  uint32_t width = static_cast<uint32_t>(pict_block_width(&b, bit));
  uint32_t height = static_cast<uint32_t>(pict_block_height(&b, bit));
  // Sizes from the file never reach beyond the screen-sized destination.
  if (width > kPictMaxWidth || height > kPictMaxHeight) return -2;
  uint32_t raw = pict_raw_size(width, height, b.depth);
  if (raw > kPictScreenBytes) return -2;
  int32_t data_at = static_cast<int32_t>(at) + kPictBlockHeaderSize;
  if (b.compressed == 1) {
    uint8_t be[4];
    if (pict::read_at(handle, data_at, be, 4) != 4) return -2;
    int transform = pict_stream_transform_flag(handle);
    if (transform < 0) return -2;
    int32_t position = data_at + 4;
    r = sfile_inflate_from_file(handle, &position, destination, raw, transform);
    return r == 0 ? 0 : -3;
  }
  int n = pict::read_at(handle, data_at, destination, static_cast<int32_t>(raw));
  if (n < 0) return -2;
  if (static_cast<uint32_t>(n) < raw) {
    if (bit != 0) return -2;
    // A cut plain image still counts as read; the missing part is white.
    std::memset(destination + n, 0xFF, raw - static_cast<uint32_t>(n));
  }
  return 0;
}

int read_view(StorageHandle handle, int bit, PictViewBlock* block) {
  if (!block) return -1;
  PictViewBlock b;
  int64_t at = 0;
  int r = read_block_start(handle, bit, &b, kPictViewBlockSize, &at);
  if (r) return r;
  block->length = pict::swap32(b.length);
  std::memcpy(block->version, b.version, 4);
  for (int k = 0; k < 11; ++k) sfile_value_order(b.values + 12 * k, block->values + 12 * k);
  return 0;
}
}  // namespace

int pict_read_block_1(StorageHandle handle, PictBlockHeader* block) { return read_block_only(handle, 0, block); }
int pict_read_block_2(StorageHandle handle, PictBlockHeader* block) { return read_block_only(handle, 1, block); }
int pict_read_block_4(StorageHandle handle, PictBlockHeader* block) { return read_block_only(handle, 2, block); }
int pict_read_pixels_1(StorageHandle handle, uint8_t* destination) { return read_pixels(handle, 0, destination); }
int pict_read_pixels_2(StorageHandle handle, uint8_t* destination) { return read_pixels(handle, 1, destination); }
int pict_read_pixels_4(StorageHandle handle, uint8_t* destination) { return read_pixels(handle, 2, destination); }
int pict_read_view_8(StorageHandle handle, PictViewBlock* block) { return read_view(handle, 3, block); }
int pict_read_view_16(StorageHandle handle, PictViewBlock* block) { return read_view(handle, 4, block); }
