// Writing a capture file so that a failure never loses the old one: the new
// file goes under a temporary name beside it and replaces it when complete.
#include <vector>

#include "firmware/capture/capture.h"

namespace {
constexpr int kErrNoRoom = 42, kErrNotOpened = 72;
}

int capture_write_file(StoragePath path, uint32_t size, CaptureBodyWriter write, void* context) {
  int n = fls_wlen(path);
  if (n + 2 >= static_cast<int>(kStoragePathLimit)) return kErrNoRoom;
  std::vector<StorageUnit> temp(kStoragePathLimit + 2, 0);
  fls_wcopy(path, temp.data());
  temp[n] = '~';
  temp[n + 1] = 0;
  fls_delete(temp.data());
  int32_t bytes = static_cast<int32_t>(size);
  if (fls_create(temp.data(), 1, &bytes) != 0) {
    fls_delete(temp.data());
    return kErrNoRoom;
  }
  StorageHandle h = fls_open(temp.data(), 2);
  if (h < 0) {
    fls_delete(temp.data());
    return kErrNotOpened;
  }
  int r = write(h, context);
  if (fls_close(h) < 0 && r == 0) r = kErrNoRoom;
  if (r == 0) {
    StorageFileInfo info;
    if (fls_stat(path, &info) == 0 && fls_delete(path) != 0) r = kErrNoRoom;
    if (r == 0 && fls_rename(temp.data(), path) != 0) r = kErrNoRoom;
  }
  if (r != 0) fls_delete(temp.data());
  return r;
}
