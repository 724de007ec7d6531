#pragma once
// A text file of the storage memory read one byte at a time or written in
// small pieces through a 4,096-byte block buffer, with one byte of push-back
// for tokenizers. The opener fills the record itself after fls_open: handle,
// `writing`, every other field zero. The host file is touched once a block.
#include <cstdint>

#include "firmware/storage/fls/fls.h"
#include "firmware/storage/fls/fls_replace.h"

constexpr uint32_t kBfileBlock = 4096;

struct BufferedFile {
  StorageHandle handle = -1;  // 0 or negative: no file
  uint32_t pending = 0;       // reading: bytes not yet delivered; writing: bytes held
  uint32_t position = 0;      // next byte to deliver or to fill
  uint32_t counted = 0;       // bytes delivered or accepted since the open
  uint8_t writing = 0;        // only then does a flush write anything
  uint8_t at_end = 0;         // a short block has been read
  uint8_t has_pushback = 0;
  uint8_t pushback = 0;
  uint8_t buffer[kBfileBlock] = {};
};

// The two openers every text transfer uses. Reading: `path` into `file`;
// false when it cannot be opened. Writing: the replacement of `path` (a new
// file under a temporary name, put in place by fls_replace_commit and
// dropped by fls_replace_abandon, which also close it) into `file`; 0 or
// fls_replace_open's error.
bool bfile_open_read(StoragePath path, BufferedFile* file);
int bfile_open_replace(StoragePath path, StorageReplace* replace, BufferedFile* file);

// 1 with the next byte, 0 at the end of the file, -1 on a read failure.
int bfile_read_byte(BufferedFile* f, uint8_t* byte);
// 0, or -1 when a byte is already waiting (it stays).
int bfile_unread_byte(BufferedFile* f, uint8_t byte);
// Appends n bytes (n at most 4,096): n; -1 when a block could not be
// written whole; 0 when the record has no file and a block fell due.
int bfile_write(BufferedFile* f, const void* bytes, uint32_t n);
// Writes the bytes held: 0, or -1 when they could not all be written.
int bfile_flush(BufferedFile* f);
// Closes the handle (no flush): 0 without a handle, -1 when closing fails,
// else fls_close's result.
int bfile_close(BufferedFile* f);
