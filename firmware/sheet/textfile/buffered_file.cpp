/*
 * Moves bytes between a storage file and a caller through one block buffer, which serves either
 * reading or writing. When reading, pending counts down as position moves up, and a new block is
 * fetched at zero; when writing, both grow together until a block is due. Closing does not flush,
 * so a writer has to call bfile_flush first or lose the last partial block.
 */
#include "firmware/sheet/textfile/buffered_file.h"

#include <cstring>

bool bfile_open_read(StoragePath path, BufferedFile* file) {
  StorageHandle h = fls_open(path, 1);
  if (h < 0) return false;
  file->handle = h;
  file->writing = 0;
  return true;
}

int bfile_open_replace(StoragePath path, StorageReplace* replace, BufferedFile* file) {
  if (int r = fls_replace_open(path, replace)) return r;
  file->handle = replace->handle;
  file->writing = 1;
  return 0;
}

int bfile_read_byte(BufferedFile* f, uint8_t* byte) {
  // The pushed-back byte goes first and leaves counted alone, as it was counted when first
  // delivered.
  if (f->has_pushback) {
    f->has_pushback = 0;
    *byte = f->pushback;
    return 1;
  }
  if (f->pending == 0) {
    if (f->at_end) return 0;
    if (f->handle <= 0) return -1;
    int n = fls_read(f->handle, -1, f->buffer, kBfileBlock);  // from the current position
    if (n < 0) return -1;
    if (n == 0) return 0;
    f->pending = static_cast<uint32_t>(n);
    f->position = 0;
    // A short block marks the end, which saves a further read once its bytes are used up.
    if (static_cast<uint32_t>(n) < kBfileBlock) f->at_end = 1;
  }
  *byte = f->buffer[f->position++];
  --f->pending;
  ++f->counted;
  return 1;
}

int bfile_unread_byte(BufferedFile* f, uint8_t byte) {
  if (f->has_pushback) return -1;
  f->has_pushback = 1;
  f->pushback = byte;
  return 0;
}

int bfile_write(BufferedFile* f, const void* bytes, uint32_t n) {
  const uint8_t* in = static_cast<const uint8_t*>(bytes);
  if (n > kBfileBlock) return -1;
  if (f->pending + n <= kBfileBlock) {
    std::memcpy(f->buffer + f->position, in, n);
    f->pending += n;
    f->position += n;
    f->counted += n;
    return static_cast<int>(n);
  }
  // With 4,000 bytes held and n = 200, 96 bytes complete the block and 104 start the next. A block
  // filled exactly stays in the buffer until the next write or flush.
  uint32_t first = kBfileBlock - f->pending;
  std::memcpy(f->buffer + f->position, in, first);
  int result = 0;
  // Only the whole block counts as written: a short write loses data.
  if (f->handle > 0)
    result = fls_write(f->handle, f->buffer, kBfileBlock) == static_cast<int>(kBfileBlock) ? static_cast<int>(n) : -1;
  uint32_t rest = n - first;
  std::memcpy(f->buffer, in + first, rest);
  f->pending = f->position = rest;
  f->counted += n;
  return result;
}

int bfile_flush(BufferedFile* f) {
  if (f->handle < 1 || !f->writing || f->pending == 0) return 0;
  const int32_t held = static_cast<int32_t>(f->pending);
  int r = fls_write(f->handle, f->buffer, held);
  // The held bytes are dropped even after a failed write, so a second flush does not retry them.
  f->pending = f->position = 0;
  return r == held ? 0 : -1;
}

int bfile_close(BufferedFile* f) {
  if (f->handle <= 0) return 0;
  int r = fls_close(f->handle);
  f->handle = -1;
  return r < 0 ? -1 : r;
}
