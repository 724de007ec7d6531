// Writing a capture file so that a failure never loses the old one: the new
// file replaces it as a whole once complete.
#include "firmware/capture/capture.h"
#include "firmware/storage/fls/fls_replace.h"

namespace {
constexpr int kErrNoRoom = 42;
}

int capture_write_file(StoragePath path, uint32_t size, CaptureBodyWriter write, void* context) {
  if (fls_check_disk_room(path, size) != 0) return kErrNoRoom;
  StorageReplace file;
  if (fls_replace_open(path, &file) != 0) return kErrNoRoom;
  int r = write(file.handle, context);
  if (r != 0) {
    fls_replace_abandon(&file);
    return r;
  }
  return fls_replace_commit(&file) == 0 ? 0 : kErrNoRoom;
}
