#include "firmware/storage/sfile/sfile_picture.h"

#include <cstring>

#include "firmware/storage/sfile/sfile_header.h"

void pict_make_storage_header(uint32_t file_size, uint8_t* header32) {
  StorageFileHeader h;
  sfile_header_init(&h);
  h.bytes[8] = kPictFileType;
  h.bytes[9] = 0x00;
  h.bytes[10] = 0x10;
  h.bytes[11] = 0x00;
  // Zero in the four check places selects the first form of each check byte.
  h.bytes[14] = 0;
  h.bytes[20] = 0;
  h.bytes[28] = 0;
  h.bytes[29] = 0;
  sfile_header_set_length(&h, file_size);
  std::memcpy(header32, h.bytes, kSfileHeaderSize);
}

int pict_probe_file(StorageHandle handle) {
  StorageFileHeader h;
  if (fls_read(handle, 0, h.bytes, kSfileHeaderSize) != kSfileHeaderSize) {
    fls_close(handle);
    return -2;
  }
  sfile_header_invert(&h);
  if (h.bytes[28] == 0xFF && h.bytes[29] == 0xFF) return 0;
  // The ordinary form of check byte 28 is the one a plain stream gives.
  uint8_t ordinary = static_cast<uint8_t>(h.bytes[18] + h.bytes[8] + h.bytes[19] + 0x7B);
  return h.bytes[28] == ordinary ? 2 : 1;
}

int pict_probe_path(StoragePath path) {
  if (!path) return -2;
  int n = fls_wlen(path);
  // The extension must be ".g3p" or ".g3b" in any case.
  if (n < 4 || path[n - 4] != '.') return -2;
  auto lower = [](StorageUnit u) { return u >= 'A' && u <= 'Z' ? static_cast<StorageUnit>(u + 32) : u; };
  if (lower(path[n - 3]) != 'g' || path[n - 2] != '3' || (lower(path[n - 1]) != 'p' && lower(path[n - 1]) != 'b'))
    return -2;
  StorageHandle h = fls_open(path, 1);
  if (h < 0) return -1;
  int r = pict_probe_file(h);
  // A failed probe has closed the handle already.
  if (r != -2) fls_close(h);
  return r;
}
