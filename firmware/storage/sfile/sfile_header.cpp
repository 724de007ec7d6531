/*
 * Builds and verifies the 32-byte header of storage-format files, which is kept inverted on disk.
 * A writer calls sfile_header_init, sets type and length, then sfile_header_set_checks, and
 * inverts last: the check bytes are sums over the type and the two low length bytes, so they must
 * come after both. sfile_check_open_file goes the other way for an open file, inverting first and
 * then comparing magic, length and one check byte.
 */
#include "firmware/storage/sfile/sfile_header.h"

#include <cerrno>
#include <cstring>

#include "platform/file_io.h"

namespace {
bool has_magic(const StorageFileHeader* h) { return std::memcmp(h->bytes, kSfileMagic, 8) == 0; }
uint8_t low(const StorageFileHeader* h) { return h->bytes[19]; }
uint8_t mid(const StorageFileHeader* h) { return h->bytes[18]; }
uint8_t type(const StorageFileHeader* h) { return h->bytes[8]; }
}  // namespace

void sfile_header_init(StorageFileHeader* h) {
  std::memset(h->bytes, 0xFF, kSfileHeaderSize);
  std::memcpy(h->bytes, kSfileMagic, 8);
  h->bytes[8] = 0x00;
  h->bytes[9] = 0x00;
  h->bytes[12] = 0x10;
  h->bytes[13] = 0x00;
  h->bytes[14] = 0x00;
  h->bytes[15] = 0x01;
  h->bytes[20] = 0x00;
}

// Run this once per header, since it overwrites the bytes that select the forms. For length
// 0x1234, type 0x49 and zero selectors, byte 14 becomes 0x75, byte 20 0xEC, byte 28 0x0A (0x10A
// cut to 8 bits) and byte 29 0x1D.
void sfile_header_set_checks(StorageFileHeader* h) {
  uint8_t l = low(h), m = mid(h), t = type(h);
  // Each check byte has two forms; the value the maker left there chooses.
  h->bytes[14] = static_cast<uint8_t>(l + (h->bytes[14] == 0 ? 0x41 : 0x53));
  h->bytes[20] = static_cast<uint8_t>(l + (h->bytes[20] == 0 ? 0xB8 : 0x2E));
  bool first = h->bytes[28] == 0;
  h->bytes[28] = static_cast<uint8_t>(m + t + l + (first ? 0x7B : 0xE9));
  h->bytes[29] = static_cast<uint8_t>(l + (first ? 0xE9 : 0x7B));
}

// Turns check bytes back into selectors for sfile_header_set_checks. A 1 means only that the first
// form did not match; byte 29 is not tested and takes byte 28's answer.
void sfile_header_test_checks(StorageFileHeader* h) {
  uint8_t l = low(h), m = mid(h), t = type(h);
  h->bytes[14] = h->bytes[14] == static_cast<uint8_t>(l + 0x41) ? 0 : 1;
  h->bytes[20] = h->bytes[20] == static_cast<uint8_t>(l + 0xB8) ? 0 : 1;
  uint8_t c = h->bytes[28] == static_cast<uint8_t>(m + t + l + 0x7B) ? 0 : 1;
  h->bytes[28] = c;
  h->bytes[29] = c;
}

// Only the first form of byte 14 passes. Without the magic the answer is 0, which here means no
// objection, while in sfile_header_size_ok 0 means failure.
int sfile_header_bad_check(const StorageFileHeader* h) {
  return has_magic(h) && h->bytes[14] != static_cast<uint8_t>(low(h) + 0x41) ? 1 : 0;
}

int sfile_header_size_ok(const StorageFileHeader* h, uint32_t length) {
  return has_magic(h) && sfile_header_length(h) == length ? 1 : 0;
}

void sfile_header_set_length(StorageFileHeader* h, uint32_t length) {
  h->bytes[16] = static_cast<uint8_t>(length >> 24);
  h->bytes[17] = static_cast<uint8_t>(length >> 16);
  h->bytes[18] = static_cast<uint8_t>(length >> 8);
  h->bytes[19] = static_cast<uint8_t>(length);
}

uint32_t sfile_header_length(const StorageFileHeader* h) {
  return (uint32_t{h->bytes[16]} << 24) | (uint32_t{h->bytes[17]} << 16) | (uint32_t{h->bytes[18]} << 8) |
         h->bytes[19];
}

void sfile_header_invert(StorageFileHeader* h) {
  for (auto& b : h->bytes) b = static_cast<uint8_t>(~b);
}

int sfile_check_open_file(StorageHandle handle, uint32_t length) {
  if (handle < 0) return FLS_BAD_HANDLE;
  // Bits 24 to 27 of a handle carry the device and the rest is the descriptor: 0x01000005 is
  // descriptor 5 on device 1.
  int fd = handle & ~0x0F000000;
  StorageFileHeader h;
  if (plat_file_seek(fd, 0) < 0) return fls_errno_to_error(errno);
  int64_t got = plat_file_read(fd, h.bytes, kSfileHeaderSize);
  if (got < 0) return fls_errno_to_error(errno);
  int device = (handle >> 24) & 0x0F;
  if (device < FLS_DEVICE_FLASH || device > FLS_DEVICE_HOST) return FLS_WRONG_DEVICE;
  // Rewinds so that the caller starts reading at the header again.
  if (plat_file_seek(fd, 0) < 0) return fls_errno_to_error(errno);
  // A file too short for a header is not a storage-format file.
  if (got < kSfileHeaderSize) return 0;
  sfile_header_invert(&h);
  // Files without the magic are accepted as ordinary files; the length and check tests apply only
  // to storage-format ones.
  if (!has_magic(&h)) return 0;
  if (sfile_header_length(&h) != length) return FLS_HEADER_SIZE;
  if (sfile_header_bad_check(&h)) return FLS_HEADER_CHECK;
  return 0;
}
