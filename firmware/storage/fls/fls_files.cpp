// Open files of the storage memory: handles carry the descriptor in bits
// 0-23 and the device in bits 24-27.
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "firmware/storage/fls/fls_internal.h"
#include "platform/file_io.h"

// While this is not 0, fls_delete and the copy's target check refuse read-only files.
int fls_protect_read_only = 1;
// The errno behind a failed write or table save, kept because the storage error codes are coarser.
// A successful fls_write does not clear it.
int fls_host_error = 0;

namespace fls {

// Must run before errno can change, since a negative fd is turned into the error here. Descriptor
// 5 on device 1 becomes 0x01000005. The device fills at most bit 27, so handles stay positive and
// negative values are left for errors.
StorageHandle make_handle(int fd, int device) {
  if (fd < 0) return fls_errno_to_error(errno);
  if (fd >= (1 << 24)) {
    plat_file_close(fd);
    return FLS_TOO_MANY_FILES;
  }
  return fd | (device << 24);
}

int handle_fd(StorageHandle h) { return h & ~0x0F000000; }
int handle_device(StorageHandle h) { return (h >> 24) & 0x0F; }

}  // namespace fls

StorageHandle fls_open(StoragePath path, int mode) {
  if (fls::too_long(path)) return FLS_BAD_PATH;
  int device = fls_device_of_path(path);
  if (device != FLS_DEVICE_FLASH && device != FLS_DEVICE_HOST) return FLS_WRONG_DEVICE;
  static const char kWatched[] = "\\\\fls0\\_chkFdr";
  // The shadow must be taken before the file is opened for writing, while the old content is still
  // there. The call also proves the 14-character prefix that shadow_copy cuts off.
  if (device == FLS_DEVICE_FLASH && (mode & 2) && fls::narrow(path).compare(0, 14, kWatched) == 0)
    fls::shadow_copy(path);
  fls::HostPath hp;
  int r = fls::resolve(path, hp, fls::kFollow, true);
  if (r) return r;
  int fd = fls::open_host(hp.host, mode);
  // Sets the archive bit in an entry that lacks it. Its result is ignored, so a failed table save
  // does not stop the open.
  if (fd >= 0 && device == FLS_DEVICE_FLASH && mode != 1 && mode != 0x80) fls::attr_note_write(hp.rel);
  return fls::make_handle(fd, device);
}

int fls_close(StorageHandle handle) {
  if (handle < 0) return FLS_BAD_HANDLE;
  int device = fls::handle_device(handle);
  // The descriptor is closed even though the caller is told FLS_WRONG_DEVICE.
  if (device == FLS_DEVICE_CARD) {
    plat_file_close(fls::handle_fd(handle));
    return FLS_WRONG_DEVICE;
  }
  if (device != FLS_DEVICE_FLASH && device != FLS_DEVICE_HOST) return FLS_WRONG_DEVICE;
  if (plat_file_close(fls::handle_fd(handle)) != 0) return errno == EBADF ? FLS_BAD_HANDLE : FLS_OTHER;
  return 0;
}

// A negative position reads on from where the descriptor stands. The count returned can be less
// than asked, and is 0 at the end of the file.
int fls_read(StorageHandle handle, int32_t position, void* buffer, int32_t count) {
  if (handle < 0) return FLS_BAD_HANDLE;
  if (count < 0 || (!buffer && count > 0)) return FLS_INVALID;
  int fd = fls::handle_fd(handle);
  if (position >= 0 && plat_file_seek(fd, position) < 0) return fls_errno_to_error(errno);
  int64_t n = plat_file_read(fd, buffer, static_cast<uint32_t>(count));
  if (n < 0) return fls_errno_to_error(errno);
  return static_cast<int>(n);
}

// Returns the full count or a negative code, never a partial count; bytes written before a failure
// stay in the file.
int fls_write(StorageHandle handle, const void* buffer, int32_t count) {
  if (handle < 0) return FLS_WRONG_DEVICE;
  int device = fls::handle_device(handle);
  if (device != FLS_DEVICE_FLASH && device != FLS_DEVICE_HOST) return FLS_WRONG_DEVICE;
  if (count <= 0) return 0;
  if (!buffer) return FLS_WRITE_FAILED;
  int fd = fls::handle_fd(handle);
  const char* p = static_cast<const char*>(buffer);
  int32_t done = 0;
  // A short write is a full disk: the rest goes in or the write fails.
  while (done < count) {
    int64_t n = plat_file_write(fd, p + done, static_cast<uint32_t>(count - done));
    if (n < 0) {
      if (errno == EINTR) continue;
      fls_host_error = errno;
      return errno == EBADF ? FLS_ACCESS_DENIED : FLS_WRITE_FAILED;
    }
    if (n == 0) {
      fls_host_error = ENOSPC;
      return FLS_WRITE_FAILED;
    }
    done += static_cast<int32_t>(n);
  }
  return done;
}

int fls_seek(StorageHandle handle, int32_t position) {
  int device = handle < 0 ? 0 : fls::handle_device(handle);
  if (device != FLS_DEVICE_FLASH && device != FLS_DEVICE_CARD && device != FLS_DEVICE_HOST) return FLS_WRONG_DEVICE;
  if (position < 0) return FLS_INVALID;
  int64_t r = plat_file_seek(fls::handle_fd(handle), position);
  if (r < 0) return fls_errno_to_error(errno);
  return static_cast<int>(r);
}

int fls_file_size(StorageHandle handle) {
  if (handle < 0) return FLS_BAD_HANDLE;
  int64_t n = plat_file_length(fls::handle_fd(handle));
  // The size is returned as an int whose negative values are errors, so a length above INT32_MAX
  // is refused.
  if (n < 0 || n > INT32_MAX) return FLS_BAD_HANDLE;
  return static_cast<int>(n);
}
