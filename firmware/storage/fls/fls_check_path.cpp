// Whether a path may name a storage file: the reserved names refused, no
// "." or ".." component as the name, on a device that holds files.
#include "firmware/storage/fls/fls.h"

int fls_check_path(StoragePath path) {
  if (!path || !path[0]) return 0;
  const int device = fls_device_of_path(path);
  if (device != FLS_DEVICE_FLASH && device != FLS_DEVICE_HOST) return 0;
  const StorageUnit* slash = fls_wrfind(path, '\\');
  if (!slash || !slash[1]) return 0;
  const uint16_t type = fls_classify_name(path, 1, 0);
  if (type == FLS_TYPE_DOT || type == FLS_TYPE_DOTDOT) return 0;
  return fls_name_allowed(path);
}
