// Writing picture blocks and whole picture files.
#include <cstring>
#include <vector>

#include "firmware/kernel/sysstate/state_table.h"
#include "firmware/picture/pict.h"
#include "firmware/picture/pict_bytes.h"
#include "firmware/storage/fls/fls_replace.h"
#include "firmware/storage/sfile/sfile_header.h"
#include "firmware/storage/sfile/sfile_zlib.h"

// Writes picture files front to back: storage header, picture header, block header, then pixels.
// Records are swapped to file order in copies, so the caller's stay in host order.
// g_pict_write_offset, set by pict_write_header and advanced here, must match the real file
// position, because pict_write_pixels seeks by it. pict_write_image_file works out all lengths
// first, and write_file commits the replacement only when each part was written.
int pict_write_block_20(const PictBlockHeader* block, StorageHandle handle) {
  if (!block) return -1;
  PictBlockHeader b = *block;
  pict::block_swap(&b);
  int r = pict::write_all(handle, &b, kPictBlockHeaderSize);
  if (r) return r;
  g_pict_write_offset += kPictBlockHeaderSize;
  return 0;
}

int pict_write_pixels(PictBlockHeader* block, StorageHandle handle, const uint8_t* image) {
  if (!block || !image) return -1;
  // The image block holds width and height at 10/12, the others at 8/10.
  uint32_t raw = pict_raw_size(block->word10, block->word12, block->depth);
  if (block->compressed != 1) {
    int r = pict::write_all(handle, image, static_cast<int32_t>(raw));
    if (r) return r;
    g_pict_write_offset += static_cast<int32_t>(raw);
    return 0;
  }
  // The stream's size is known only after deflating, so four zero bytes hold its place and are
  // overwritten afterwards.
  int32_t placeholder = g_pict_write_offset;
  uint8_t zero[4] = {0, 0, 0, 0};
  int r = pict::write_all(handle, zero, 4);
  if (r) return r;
  uint32_t stream = 0;
  r = sfile_deflate_to_file(handle, image, raw, &stream, 0);
  if (r) return r == -4 ? -6 : -3;
  // The block length includes the four size bytes: a stream of 1000 gives 1004. Only the record in
  // memory changes, as its header is written before the pixels.
  block->length = stream + 4;
  uint8_t be[4];
  pict::write_be32(be, stream);
  if (fls_seek(handle, placeholder) < 0) return -4;
  r = pict::write_all(handle, be, 4);
  if (r) return r;
  // Writing the size left the position just behind it, so the file is moved to the end of the
  // stream for the next block. A placeholder at 204 with a stream of 1000 gives 1208.
  g_pict_write_offset = placeholder + 4 + static_cast<int32_t>(stream);
  return fls_seek(handle, g_pict_write_offset) < 0 ? -4 : 0;
}

int pict_write_view_block(StorageHandle handle, const PictViewBlock* block) {
  if (!block) return -1;
  PictViewBlock b = *block;
  b.length = pict::swap32(b.length);
  // Each of the 11 values takes 12 bytes and is reordered from the caller's block into the copy.
  for (int k = 0; k < 11; ++k) sfile_value_order(block->values + 12 * k, b.values + 12 * k);
  int r = pict::write_all(handle, &b, kPictViewBlockSize);
  if (r) return r;
  g_pict_write_offset += kPictViewBlockSize;
  return 0;
}

int pict_init_state_block(PictViewBlock* block) {
  if (!block) return -1;
  std::memset(block, 0, sizeof *block);
  std::memcpy(block->version, "0100", 4);
  // 11 values of 12 bytes each.
  block->length = 132;
  return 0;
}

// Takes a stream that is already deflated and writes it in order without seeking back. The lengths
// in `header` and `block` are written as given, so the caller must have set them; the first error
// skips the remaining steps.
int pict_write_compressed_image(StorageHandle handle, uint32_t file_size, const PictureHeader* header,
                                const PictBlockHeader* block, const uint8_t* stream, uint32_t length) {
  uint8_t storage[32];
  pict_make_storage_header(file_size, storage);
  uint8_t be[4];
  pict::write_be32(be, length);
  int r = sfile_write_header(handle, storage);
  if (!r) r = pict_write_header(header, handle);
  if (!r) r = pict_write_block_20(block, handle);
  if (!r) r = pict::write_all(handle, be, 4);
  if (!r) r = pict::write_all(handle, stream, static_cast<int32_t>(length));
  return r;
}

namespace {
// Writes the whole file in place of any file at `path` (fls_replace.h).
int write_file(StoragePath path, const PictureHeader& header, PictBlockHeader block, const uint8_t* image,
               uint32_t file_size) {
  StorageReplace file;
  int r = fls_replace_open(path, &file);
  if (r) return r;
  StorageHandle h = file.handle;
  uint8_t storage[32];
  pict_make_storage_header(file_size, storage);
  r = sfile_write_header(h, storage);
  if (!r) r = pict_write_header(&header, h);
  if (!r) r = pict_write_block_20(&block, h);
  if (!r) r = pict_write_pixels(&block, h, image);
  if (r) {
    fls_replace_abandon(&file);
    return r;
  }
  return fls_replace_commit(&file) < 0 ? -4 : 0;
}
}  // namespace

int pict_write_image_file(StoragePath path, uint16_t width, uint16_t height, uint16_t depth, int compressed,
                          uint16_t kind, const uint8_t* image) {
  if (!path || !image) return -1;
  uint32_t raw = pict_raw_size(width, height, depth);
  if (width == 0 || height == 0 || width > kPictMaxWidth || height > kPictMaxHeight) return -2;
  // The compressed size is known before the file exists, so every length
  // is written once, in file order.
  uint32_t data = raw;
  if (compressed) {
    // This pass only measures the stream; write_file deflates the image again into the file.
    uint32_t stream = sfile_deflate_buffer(image, raw, 6);
    if (stream == 0) return -6;
    data = 4 + stream;
  }
  PictBlockHeader block{};
  std::memcpy(block.version, "0100", 4);
  block.length = data;
  block.word8 = kind;
  block.word10 = width;
  block.word12 = height;
  block.depth = depth;
  block.compressed = compressed ? 1 : 0;
  PictureHeader header;
  pict_init_header(&header);
  header.flags = PICT_IMAGE;
  // The lengths nest: the block counts its header and data, the picture header adds its own size,
  // and the file adds the 32-byte storage header. A plain 100 by 50 image at depth 16 has 10000
  // data bytes.
  header.block_length[0] = kPictBlockHeaderSize + data;
  header.length = kPictHeaderSize + header.block_length[0];
  uint32_t file_size = 32 + header.length;
  // Room is checked before the replacement file is opened.
  if (fls_check_disk_room(path, file_size) < 0) return -4;
  return write_file(path, header, block, image, file_size);
}
