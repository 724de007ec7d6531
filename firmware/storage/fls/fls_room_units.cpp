// The room test of files that replace one of their name (pictures, Noterra
// documents): counted in whole clusters, as the storage memory allocates.
#include "firmware/storage/fls/fls.h"

namespace {
constexpr uint32_t kHostDriveRoom = 268435456;

uint32_t units(uint32_t bytes) { return bytes / kStorageCluster + (bytes % kStorageCluster ? 1 : 0); }
}  // namespace

int pict_check_space(StoragePath path, uint32_t bytes) {
  uint32_t free_bytes = 0;
  switch (fls_device_of_path(path)) {
    case FLS_DEVICE_FLASH:
      if (fls_free_space(&free_bytes) < 0) free_bytes = 0;
      break;
    case FLS_DEVICE_HOST:
      free_bytes = kHostDriveRoom;
      break;
    default:  // the card gives no figure, and the storage layer refuses it
      return 0;
  }
  uint32_t old_size = 0;
  StorageFileInfo info;
  if (fls_stat(path, &info) == 0) old_size = info.file_size;
  return units(free_bytes) + units(old_size) >= units(bytes) ? 1 : 0;
}
