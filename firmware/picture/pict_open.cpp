// Opening, probing and naming picture files.
#include <cstdio>
#include <cstring>
#include <string>

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/picture/pict.h"
#include "firmware/picture/pict_bytes.h"
#include "firmware/storage/sfile/sfile_header.h"
#include "platform/file_io.h"
#include "registry/error_codes.h"

// Checks the storage header of an open file, reports whether its byte 28 is set, and finds the
// list number in a picture's path. pict_open_checked puts the file position back, unless it fails
// with `close` set and closes the handle.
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

// After 0 the handle is already closed and the error shown; after 1 it is still open.
int pict_open_recall(StorageHandle handle) {
  if (pict_open_checked(handle, 1) < 0) {
    err_report(ERR_INVALID_TYPE);
    return 0;
  }
  return 1;
}

// Looks for "Pict01." to "Pict20."; 0 means none matched.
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
