// The 32-byte storage-file header of a Noterra document and the mapping of
// storage results to error-box codes.
#include <cstring>

#include "firmware/noterra/pack/notr_pack.h"
#include "firmware/storage/notrpack/pack_block.h"
#include "firmware/storage/sfile/sfile_header.h"
#include "firmware/storage/sfile/sfile_picture.h"

namespace {
constexpr uint8_t kDocumentType = 0x49;
}

void sfile_notr_header_make(uint8_t* header, uint32_t total_length, uint8_t document_flag) {
  // The pictures' header but for the type, and the flag choosing the form
  // of the check byte at 28.
  StorageFileHeader h;
  pict_make_storage_header(total_length, h.bytes);
  h.bytes[8] = kDocumentType;
  h.bytes[28] = document_flag;
  sfile_header_set_checks(&h);
  sfile_header_invert(&h);
  std::memcpy(header, h.bytes, kSfileHeaderSize);
}

uint32_t sfile_notr_header_check(uint8_t* header, const uint8_t* pack_header, uint32_t file_length) {
  StorageFileHeader h;
  std::memcpy(h.bytes, header, kSfileHeaderSize);
  sfile_header_invert(&h);
  std::memcpy(header, h.bytes, kSfileHeaderSize);
  if (std::memcmp(h.bytes, kSfileMagic, 8) != 0 || h.bytes[8] != kDocumentType ||
      !sfile_header_size_ok(&h, file_length))
    return 43;
  return pack_block_read(pack_header).version > kPackVersion ? 36 : 0;
}

uint32_t sfile_notr_error(int r) {
  if (r == 0 || r == FLS_EXISTS) return 0;
  if (r == FLS_WRITE_FAILED || r == -12) return 42;
  return 4;
}
