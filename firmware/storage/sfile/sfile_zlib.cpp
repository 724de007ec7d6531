/*
 * Turns plain bytes into zlib streams and back, either between two memory buffers or between
 * memory and an open storage file. Each operation sets up its own z_stream through deflate_start
 * or inflate_start, so nothing carries over from one call to the next, and ends it on success and
 * failure alike so that its heap blocks are returned. The file routines work through one block at
 * a time and can scramble the compressed bytes on the way out and unscramble them on the way in.
 * Results are folded into small negative codes, with 0 for success.
 */
#include "firmware/storage/sfile/sfile_zlib.h"

#include <zlib.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "host/core/heap.h"
#include "platform/file_io.h"

namespace {
constexpr int kLevel = 6;
constexpr int kWindowBits = 11;
constexpr int kMemLevel = 5;

// The product is formed in 64 bits so that it cannot wrap: 0x10000 items of 0x10000 bytes are
// refused instead of becoming 0. Z_NULL makes zlib report a memory error, which sfile_zlib_code
// turns into -4.
voidpf heap_alloc(voidpf, uInt items, uInt size) {
  uint64_t bytes = uint64_t{items} * size;
  if (bytes == 0 || bytes > 0xFFFFFFFFu) return Z_NULL;
  return host_heap_alloc(static_cast<uint32_t>(bytes));
}
void heap_free(voidpf, voidpf block) { host_heap_free(block); }

// Clearing the whole stream also sets avail_in to 0, which the file inflater relies on to make its
// first read. The allocators must be set before the init call, since zlib allocates its state
// there.
void prepare(z_stream& z) {
  std::memset(&z, 0, sizeof z);
  z.zalloc = heap_alloc;
  z.zfree = heap_free;
}

int deflate_start(z_stream& z) {
  prepare(z);
  return deflateInit2(&z, kLevel, Z_DEFLATED, kWindowBits, kMemLevel, Z_DEFAULT_STRATEGY);
}

// The default window of inflateInit is the largest, so it accepts the 2^11 streams made here.
int inflate_start(z_stream& z) {
  prepare(z);
  return inflateInit(&z);
}

// Bits 24-27 of a handle carry the device and handle_fd clears them to leave the descriptor. A
// negative handle, an error code, gives device 0.
int handle_device(StorageHandle h) { return h < 0 ? 0 : (h >> 24) & 0x0F; }
int handle_fd(StorageHandle h) { return h & ~0x0F000000; }
}  // namespace

// Null means nobody is watching; the writer tests it before each call.
void (*sfile_block_written)(int64_t position, uint32_t size) = nullptr;

// Z_STREAM_END and Z_NEED_DICT would also fall to -1, so callers deal with those two before
// folding a result.
int sfile_zlib_code(int r) {
  switch (r) {
    case Z_OK: return 0;
    case Z_STREAM_ERROR: return -2;
    case Z_DATA_ERROR: return -3;
    case Z_MEM_ERROR: return -4;
    case Z_BUF_ERROR: return -5;
    default: return -1;
  }
}

// A rotation left by 3, then every bit inverted.
uint8_t sfile_scramble_byte(uint8_t b) { return static_cast<uint8_t>(~((b << 3) | (b >> 5))); }
// Undoes the steps in reverse order, inversion first. 0x01 is scrambled to 0x08 and then 0xF7;
// here 0xF7 inverts to 0x08 and rotates right by 3 to 0x01.
uint8_t sfile_unscramble_byte(uint8_t b) {
  uint8_t r = static_cast<uint8_t>(~b);
  return static_cast<uint8_t>((r >> 3) | (r << 5));
}

// *destination_size is the capacity on entry and the compressed length on success; on failure it
// keeps its old value.
int sfile_compress_buffer(void* destination, uint32_t* destination_size, const void* source,
                          uint32_t source_length) {
  if (!destination || !destination_size || !source) return -2;
  z_stream z;
  int r = deflate_start(z);
  if (r != Z_OK) return sfile_zlib_code(r);
  z.next_in = static_cast<Bytef*>(const_cast<void*>(source));
  z.avail_in = source_length;
  z.next_out = static_cast<Bytef*>(destination);
  z.avail_out = *destination_size;
  r = deflate(&z, Z_FINISH);
  // With Z_FINISH and all input supplied, anything short of the stream's end without a real error
  // means that the destination was too small, hence -5.
  if (r != Z_STREAM_END) {
    deflateEnd(&z);
    return r == Z_OK || r == Z_BUF_ERROR ? -5 : sfile_zlib_code(r);
  }
  *destination_size = static_cast<uint32_t>(z.total_out);
  return sfile_zlib_code(deflateEnd(&z));
}

// Like sfile_compress_buffer, it takes the capacity in *destination_size and replaces it only on
// success.
int sfile_uncompress_buffer(void* destination, uint32_t* destination_size, const void* source,
                            uint32_t source_length) {
  if (!destination || !destination_size || !source) return -2;
  z_stream z;
  int r = inflate_start(z);
  if (r != Z_OK) return sfile_zlib_code(r);
  z.next_in = static_cast<Bytef*>(const_cast<void*>(source));
  z.avail_in = source_length;
  z.next_out = static_cast<Bytef*>(destination);
  z.avail_out = *destination_size;
  r = inflate(&z, Z_FINISH);
  uLong produced = z.total_out;
  // Tells the two early stops apart: input left over means the destination filled (-5), none left
  // means a cut stream (-3). If both run out together the result is -3.
  bool input_left = z.avail_in > 0;
  inflateEnd(&z);
  if (r == Z_STREAM_END) {
    *destination_size = static_cast<uint32_t>(produced);
    return 0;
  }
  if (r == Z_NEED_DICT) return -3;
  // Stopped early: the source ran out (cut stream) or the destination filled.
  if (r == Z_BUF_ERROR || r == Z_OK) return input_left ? -5 : -3;
  return sfile_zlib_code(r);
}

// Writes from the file's current position, which is only read here and then counted along in pos.
// total_out may be null and is set only when the whole stream has been written.
int sfile_deflate_to_file(StorageHandle handle, const void* source, uint32_t source_length, uint32_t* total_out,
                          int scramble) {
  if (!source) return -2;
  int device = handle_device(handle);
  if (device < FLS_DEVICE_FLASH || device > FLS_DEVICE_HOST) return -5;
  int64_t pos = plat_file_tell(handle_fd(handle));
  if (pos < 0) return -5;
  // The first block ends on a 4,096-byte boundary of the file, so every
  // later block starts on one.
  uint32_t room = kSfileBlock - static_cast<uint32_t>(pos % kSfileBlock);
  z_stream z;
  int r = deflate_start(z);
  if (r != Z_OK) return sfile_zlib_code(r);
  std::vector<uint8_t> block(kSfileBlock);
  z.next_in = static_cast<Bytef*>(const_cast<void*>(source));
  z.avail_in = source_length;
  for (;;) {
    z.next_out = block.data();
    z.avail_out = room;
    // A block is written when it is full or the stream has ended.
    do {
      // Z_OK with no room left means more output is waiting, so the block goes out and the outer
      // loop supplies a fresh one. At position 4,128 the first room is 4,064 bytes, which ends
      // that block at 8,192.
      r = deflate(&z, Z_FINISH);
    } while (r == Z_OK && z.avail_out > 0);
    if (r != Z_OK && r != Z_STREAM_END) {
      deflateEnd(&z);
      return -3;
    }
    uint32_t made = room - z.avail_out;
    if (scramble)
      for (uint32_t i = 0; i < made; ++i) block[i] = sfile_scramble_byte(block[i]);
    if (made > 0) {
      // A short write counts as failure. Blocks already written stay in the file, so the caller
      // has to deal with a partial stream.
      if (fls_write(handle, block.data(), static_cast<int32_t>(made)) != static_cast<int>(made)) {
        deflateEnd(&z);
        return -5;
      }
      if (sfile_block_written) sfile_block_written(pos, made);
      pos += made;
    }
    room = kSfileBlock;
    if (r == Z_STREAM_END) break;
  }
  if (total_out) *total_out = static_cast<uint32_t>(z.total_out);
  return sfile_zlib_code(deflateEnd(&z));
}

int sfile_inflate_from_file(StorageHandle handle, int32_t* position, void* destination, uint32_t destination_size,
                            int unscramble) {
  return sfile_inflate_from_file_counted(handle, position, destination, destination_size, unscramble, nullptr);
}

int sfile_inflate_from_file_counted(StorageHandle handle, int32_t* position, void* destination,
                                    uint32_t destination_size, int unscramble, uint32_t* produced) {
  return sfile_inflate_from_file_chunked(handle, position, destination, destination_size, unscramble, kSfileBlock,
                                         produced);
}

// With a position, reads start there and it is moved on after each read; with null, -1 is passed
// to every read and no position is kept. It advances by whole reads, not by what zlib used: a
// 500-byte read at 32 leaves 532 even if the stream ended after 100 bytes.
int sfile_inflate_from_file_chunked(StorageHandle handle, int32_t* position, void* destination,
                                    uint32_t destination_size, int unscramble, uint32_t chunk, uint32_t* produced) {
  if (produced) *produced = 0;
  if (!destination) return -2;
  // The chunk is passed to fls_read as a signed 32-bit count, so larger values would turn
  // negative.
  if (chunk == 0 || chunk > 0x7FFFFFFFu) return -2;
  z_stream z;
  int r = inflate_start(z);
  if (r != Z_OK) return sfile_zlib_code(r);
  std::vector<uint8_t> block(chunk);
  z.next_out = static_cast<Bytef*>(destination);
  z.avail_out = destination_size;
  int32_t running = position ? *position : -1;
  for (;;) {
    // The block may be refilled only once zlib has used all of it, as next_in points into it.
    if (z.avail_in == 0) {
      int n = fls_read(handle, running, block.data(), static_cast<int32_t>(chunk));
      // The file ended, or failed to read, before the stream was complete.
      if (n <= 0) {
        inflateEnd(&z);
        return -3;
      }
      if (unscramble)
        for (int i = 0; i < n; ++i)
          block[static_cast<size_t>(i)] = sfile_unscramble_byte(block[static_cast<size_t>(i)]);
      if (running >= 0) running += n;
      if (position) *position = running;
      z.next_in = block.data();
      z.avail_in = static_cast<uInt>(n);
    }
    r = inflate(&z, Z_NO_FLUSH);
    // Updated after every step, so a caller still learns how much was decoded when a later step
    // fails.
    if (produced) *produced = static_cast<uint32_t>(z.total_out);
    if (r == Z_STREAM_END) {
      inflateEnd(&z);
      return 0;
    }
    if (r != Z_OK) {
      // A full destination gives zlib's buffer error (-5), a corrupt stream -3.
      inflateEnd(&z);
      return sfile_zlib_code(r);
    }
  }
}

// Runs the same compression as the writers but reuses the caller's block for each piece, so only
// the length survives. The block must hold kSfileBlock bytes.
int sfile_deflate_measure(const void* source, uint32_t length, uint8_t* block, uint32_t* total_out) {
  if (!total_out || !source) return -2;
  if (!block) return -5;
  z_stream z;
  int r = deflate_start(z);
  if (r != Z_OK) return sfile_zlib_code(r);
  z.next_in = static_cast<Bytef*>(const_cast<void*>(source));
  z.avail_in = length;
  for (;;) {
    z.next_out = block;
    z.avail_out = kSfileBlock;
    r = deflate(&z, Z_FINISH);
    if (r == Z_STREAM_END) break;
    if (r != Z_OK) {
      deflateEnd(&z);
      return -5;
    }
  }
  *total_out = static_cast<uint32_t>(z.total_out);
  return sfile_zlib_code(deflateEnd(&z));
}

uint32_t sfile_deflate_buffer(const void* source, uint32_t length, int level) {
  if (level > 9) return 0;
  std::vector<uint8_t> block(kSfileBlock);
  uint32_t total = 0;
  return sfile_deflate_measure(source, length, block.data(), &total) == 0 ? total : 0;
}
