// The Noterra work file "\\fls0\NOTRWORK.tmp" in the storage root. Every
// change replaces the whole file (fls_replace.h), so a crash during a write
// leaves the state before it or the state after it, never a mix.
#include <algorithm>
#include <vector>

#include "firmware/storage/fls/fls_internal.h"
#include "firmware/storage/fls/fls_replace.h"
#include "host/core/host_storage_paths.h"
#include "platform/file_io.h"

namespace {
const std::vector<StorageUnit>& work_path() {
  static const std::vector<StorageUnit> p = fls_path_from_text("\\\\fls0\\NOTRWORK.tmp");
  return p;
}

// The whole file; 0 or a StorageError (the file must exist).
int read_all(std::vector<uint8_t>& out) {
  StorageHandle h = fls_open(work_path().data(), 1);
  if (h < 0) return h;
  int len = fls_file_size(h);
  int r = len < 0 ? FLS_BAD_HANDLE : 0;
  if (r == 0) {
    out.assign(static_cast<size_t>(len), 0);
    int n = len ? fls_read(h, 0, out.data(), len) : 0;
    if (n != len) r = n < 0 ? n : FLS_OTHER;
  }
  fls_close(h);
  return r;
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
    if (const int cleared = fls_clear_attributes(path))
      return fls_is_save_error(cleared) ? cleared : FLS_TOO_MANY_FILES;
    std::vector<uint8_t> old;
    int r = read_all(old);
    if (r) return r;
    // Zeros over the whole length, rounded up to a multiple of 32.
    std::vector<uint8_t> zeros((old.size() + 31) / 32 * 32, 0);
    r = fls_replace_file(path, zeros.data(), static_cast<int32_t>(zeros.size()));
    return r < 0 ? r : 0;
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
  if (count < 0 || (!buffer && count > 0)) return FLS_INVALID;
  std::vector<uint8_t> bytes;
  int r = read_all(bytes);
  if (r) return r;
  size_t at = position < 0 ? 0 : static_cast<size_t>(position);
  if (bytes.size() < at + static_cast<size_t>(count)) bytes.resize(at + static_cast<size_t>(count), 0);
  std::copy_n(static_cast<const uint8_t*>(buffer), count, bytes.begin() + static_cast<std::ptrdiff_t>(at));
  r = fls_replace_file(work_path().data(), bytes.data(), static_cast<int32_t>(bytes.size()));
  return r < 0 ? r : count;
}

int fls_work_file_replace(const void* buffer, int32_t count) {
  if (count < 0 || (!buffer && count > 0)) return FLS_INVALID;
  // As for a prepare, a work file made read-only does not stop the save; an
  // attribute table that could not be written is reported once the file
  // itself is saved.
  const int cleared = fls_work_file_exists() ? fls_clear_attributes(work_path().data()) : 0;
  StorageReplace r;
  if (fls_replace_open(work_path().data(), &r) != 0) return fls_save_error(4);
  const bool written = count == 0 || fls_write(r.handle, buffer, count) == count;
  const int saved = fls_replace_finish(&r, written ? 0 : 4, 4);
  return saved == 0 && fls_is_save_error(cleared) ? cleared : saved;
}
