// The Noterra work file "\\fls0\NOTRWORK.tmp" in the storage root.
#include <cerrno>

#include "firmware/storage/fls/fls_internal.h"
#include "host/core/host_services.h"
#include "platform/file_io.h"

namespace {
const std::vector<StorageUnit>& work_path() {
  static const std::vector<StorageUnit> p = fls_path_from_text("\\\\fls0\\NOTRWORK.tmp");
  return p;
}
}  // namespace

int fls_work_file_exists() {
  StorageHandle h = fls_open(work_path().data(), 1);
  if (h < 0) return 0;
  fls_close(h);
  return 1;
}

int fls_work_file_prepare() {
  const StorageUnit* path = work_path().data();
  if (fls_work_file_exists()) {
    if (fls_clear_attributes(path) != 0) return FLS_TOO_MANY_FILES;
    StorageHandle h = fls_open(path, 2);
    if (h < 0) return h;
    static const char zeros[32] = {};
    int result = 0;
    for (int32_t pos = 0;; pos += 32) {
      int len = fls_file_size(h);
      if (len < 0) {
        result = FLS_BAD_HANDLE;
        break;
      }
      if (pos >= len) break;
      if (fls_seek(h, pos) < 0 || fls_write(h, zeros, 32) != 32) break;
    }
    fls_close(h);
    return result;
  }
  int32_t none = 0;
  int r = fls_create(path, 0, &none);
  if (r) return r;
  StorageHandle h = fls_open(path, 2);
  if (h < 0) return h;
  fls_close(h);
  return fls::handle_fd(h);
}

int fls_work_file_read(void* buffer, int32_t count, int32_t position) {
  // Early in start-up the Documents folder may not have been fetched yet.
  if (!host_documents_path(2)) host_documents_path(1);
  StorageHandle h = fls_open(work_path().data(), 1);
  if (h < 0) return h;
  int r = fls_read(h, position < 0 ? 0 : position, buffer, count);
  fls_close(h);
  return r;
}

int fls_work_file_write(const void* buffer, int32_t count, int32_t position) {
  StorageHandle h = fls_open(work_path().data(), 2);
  if (h < 0) return h;
  int r = fls_seek(h, position < 0 ? 0 : position);
  if (r >= 0) r = fls_write(h, buffer, count);
  fls_close(h);
  return r;
}
