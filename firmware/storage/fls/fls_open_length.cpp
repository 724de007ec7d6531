// Opening a file to read it whole.
#include "firmware/storage/fls/fls.h"

namespace {
constexpr int kOpenRead = 1;
}  // namespace

int fls_open_and_length(StoragePath path, StorageHandle* handle) {
  StorageHandle h = fls_open(path, kOpenRead);
  if (h < 0) return h;
  int length = fls_file_size(h);
  if (length < 0) {
    fls_close(h);  // callers close the handle only after a length
    return FLS_BAD_HANDLE;
  }
  *handle = h;
  return length;
}
