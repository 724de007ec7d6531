// Opening, probing and naming picture files.
#include <cstdio>
#include <cstring>
#include <string>

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/picture/pict.h"
#include "firmware/picture/pict_bytes.h"
#include "firmware/storage/sfile/sfile_header.h"
#include "platform/file_io.h"

int pict_probe_file(StorageHandle handle) {
  StorageFileHeader h;
  if (pict::read_at(handle, 0, h.bytes, kSfileHeaderSize) != kSfileHeaderSize) {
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

int pict_open_checked(StorageHandle handle, int close) {
  int64_t was = handle < 0 ? -1 : plat_file_tell(pict::handle_fd(handle));
  uint8_t header[32];
  int r = sfile_read_header(handle, header, 0);
  if (r) {
    if (close)
      fls_close(handle);
    else if (was >= 0)
      fls_seek(handle, static_cast<int32_t>(was));
    return r == 1 ? -1 : -2;
  }
  if (was >= 0) fls_seek(handle, static_cast<int32_t>(was));
  return header[28] ? 1 : 0;
}

int pict_stream_transform_flag(StorageHandle handle) { return pict_open_checked(handle, 0); }

int pict_open_recall(StorageHandle handle) {
  if (pict_open_checked(handle, 1) < 0) {
    err_report(62);
    return 0;
  }
  return 1;
}

int pict_list_index(StoragePath path) {
  if (!path) return 0;
  int n = fls_wlen(path);
  std::string text(static_cast<size_t>(n), '\0');
  for (int i = 0; i < n; ++i) text[static_cast<size_t>(i)] = static_cast<char>(path[i] & 0xFF);
  for (int k = 1; k <= 20; ++k) {
    char name[24];  // "PictNN."; the room for any int keeps -Wformat-truncation quiet
    std::snprintf(name, sizeof name, "Pict%02d.", k);
    if (text.find(name) != std::string::npos) return k;
  }
  return 0;
}
