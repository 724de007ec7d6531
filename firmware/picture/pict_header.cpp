// The storage-file header in picture form and the 152-byte picture header.
#include <cstring>

#include "firmware/picture/pict.h"
#include "firmware/picture/pict_bytes.h"
#include "firmware/storage/sfile/sfile_header.h"

// Converts the storage header and the picture header between memory and file, and works out block
// offsets and pixel sizes. In a file the 32-byte storage header comes first, then the picture
// header, then the blocks. pict_write_header sets this shared offset to the first block, and the
// block writers advance it from there.
int32_t g_pict_write_offset = kPictFirstBlock;

namespace pict {
int write_all(StorageHandle handle, const void* data, int32_t count) {
  int device = handle_device(handle);
  if (device != FLS_DEVICE_FLASH && device != FLS_DEVICE_CARD && device != FLS_DEVICE_HOST) return -4;
  int n = fls_write(handle, data, count);
  // The card takes the bytes but is not a place for pictures here.
  if (device == FLS_DEVICE_CARD) return -4;
  return n == count ? 0 : -4;
}

int read_at(StorageHandle handle, int32_t position, void* buffer, int32_t count) {
  return fls_read(handle, position, buffer, count);
}

// Swapping twice restores the value, so the same routine serves reading and writing.
void header_swap(PictureHeader* h) {
  h->length = swap32(h->length);
  h->flags = swap16(h->flags);
  for (auto& w : h->block_length) w = swap32(w);
  for (auto& w : h->reserved_words) w = swap32(w);
}

void block_swap(PictBlockHeader* b) {
  b->length = swap32(b->length);
  b->word8 = swap16(b->word8);
  b->word10 = swap16(b->word10);
  b->word12 = swap16(b->word12);
  b->depth = swap16(b->depth);
}

// The 64-bit sum cannot wrap on large lengths from a file, so callers can compare it with their
// limit. Bit 2 adds the lengths of blocks 0 and 1.
int64_t block_offset(const PictureHeader* h, int bit) {
  int64_t offset = kPictFirstBlock;
  // Absent blocks have length 0, so every earlier length is summed.
  for (int k = 0; k < bit; ++k) offset += h->block_length[k];
  return offset;
}
}  // namespace pict

// In block 0 word8 carries the image kind, which moves width and height one word further on.
int pict_block_width(const PictBlockHeader* block, int bit) { return bit == 0 ? block->word10 : block->word8; }
int pict_block_height(const PictBlockHeader* block, int bit) { return bit == 0 ? block->word12 : block->word10; }

uint32_t pict_raw_size(uint32_t width, uint32_t height, uint32_t depth) {
  uint64_t pixels = uint64_t{width} * height;
  // Depth 16 takes two bytes a pixel, depth 3 half a byte and other depths one bit: 384 by 216
  // gives 165888, 41472 or 10368. A result beyond 32 bits is clamped, so it fails a size limit
  // instead of wrapping to a small number.
  uint64_t bytes = depth == 16 ? pixels * 2 : depth == 3 ? pixels / 2 : pixels / 8;
  return bytes > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(bytes);
}

int sfile_write_header(StorageHandle handle, const uint8_t* header32) {
  if (!header32) return -1;
  StorageFileHeader h;
  std::memcpy(h.bytes, header32, kSfileHeaderSize);
  // The checks are set on the plain bytes before inversion; sfile_read_header undoes the two steps
  // in reverse order.
  sfile_header_set_checks(&h);
  sfile_header_invert(&h);
  return pict::write_all(handle, h.bytes, kSfileHeaderSize);
}

int sfile_read_header(StorageHandle handle, uint8_t* header32, int picture) {
  if (!header32) return -1;
  StorageFileHeader h;
  int n = pict::read_at(handle, 0, h.bytes, kSfileHeaderSize);
  if (n < 0) return -2;
  if (n < kSfileHeaderSize) return 1;
  sfile_header_invert(&h);
  sfile_header_test_checks(&h);
  // The caller gets the decoded bytes even when the magic or type test below then answers -2.
  std::memcpy(header32, h.bytes, kSfileHeaderSize);
  if (std::memcmp(h.bytes, kSfileMagic, 8) != 0) return -2;
  if (picture && (h.bytes[8] != kPictFileType || h.bytes[12] != 0x10)) return -2;
  return 0;
}

int pict_init_header(PictureHeader* header) {
  if (!header) return -1;
  std::memset(header, 0, sizeof *header);
  std::memcpy(header->magic, "CP", 2);
  std::memcpy(header->version, "0100", 4);
  std::memcpy(header->model, "KV318", 5);
  // Counts the header alone; whoever adds blocks must add their lengths.
  header->length = kPictHeaderSize;
  return 0;
}

int pict_write_header(const PictureHeader* header, StorageHandle handle) {
  if (!header) return -1;
  if (std::memcmp(header->magic, "CP", 2) != 0) return -2;
  // The swap works on a copy, so the caller's header stays in host order.
  PictureHeader h = *header;
  pict::header_swap(&h);
  int r = pict::write_all(handle, &h, kPictHeaderSize);
  if (r) return r;
  g_pict_write_offset = kPictFirstBlock;
  return 0;
}

int pict_check_header(StorageHandle handle, PictureHeader* header) {
  if (!header) return -1;
  PictureHeader h;
  // Decoding goes through a local header, so the caller's record is untouched on failure.
  if (pict::read_at(handle, 32, &h, kPictHeaderSize) != kPictHeaderSize) return -2;
  if (std::memcmp(h.magic, "CP", 2) != 0) return -2;
  pict::header_swap(&h);
  *header = h;
  return 0;
}
