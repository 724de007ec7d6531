#pragma once
// The 32-byte header of the calculator's own storage files (memory files,
// pictures, Noterra documents). Decoded here; on disk every byte is
// inverted.
#include <cstdint>

#include "firmware/storage/fls/fls.h"

constexpr int kSfileHeaderSize = 32;
constexpr char kSfileMagic[] = "DOROvovo";

struct StorageFileHeader {
  uint8_t bytes[kSfileHeaderSize];
};

void sfile_header_init(StorageFileHeader* header);
void sfile_header_set_checks(StorageFileHeader* header);
void sfile_header_test_checks(StorageFileHeader* header);
int sfile_header_bad_check(const StorageFileHeader* header);
int sfile_header_size_ok(const StorageFileHeader* header, uint32_t length);
// 0, -43 (check byte), -44 (length) or a storage error; the file is left
// at position 0.
int sfile_check_open_file(StorageHandle handle, uint32_t length);

// The total length (bytes 16-19, big-endian).
void sfile_header_set_length(StorageFileHeader* header, uint32_t length);
uint32_t sfile_header_length(const StorageFileHeader* header);
// Inverts the 32 bytes (decoded <-> on disk).
void sfile_header_invert(StorageFileHeader* header);
