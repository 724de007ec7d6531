// Writing a capture file so that a failure never loses the old one: the new
// file replaces it as a whole once complete.
#include "firmware/capture/capture.h"
#include "firmware/storage/fls/fls_replace.h"
#include "registry/error_codes.h"

int capture_write_file(StoragePath path, uint32_t size, CaptureBodyWriter write, void* context) {
  if (fls_check_disk_room(path, size) != 0) return ERR_STORAGE_MEMORY_FULL;
  StorageReplace file;
  // Full only when the host had no room: a refusal or a failing device
  // says so instead.
  if (fls_replace_open(path, &file) != 0) return fls_save_error(ERR_STORAGE_MEMORY_FULL);
  int r = write(file.handle, context);
  if (r != 0) {
    fls_replace_abandon(&file);
    return r == ERR_STORAGE_MEMORY_FULL ? fls_save_error(ERR_STORAGE_MEMORY_FULL) : r;
  }
  return fls_replace_commit_outcome(&file, ERR_STORAGE_MEMORY_FULL);
}
