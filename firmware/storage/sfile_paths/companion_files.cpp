// Companion files: ._NAME beside NAME.
#include <cstring>

#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/storage/sfile_paths/sfile_paths.h"

namespace {
// The companion as a 266-unit storage path: one unit a byte; a 0 byte ends
// it with 0s, a 0xFF byte with 0xFFFF units.
bool companion_units(const char* path, StorageUnit* out) {
  char bytes[kStoragePathLimit] = {};
  if (!sfile_companion_path(path, bytes)) return false;
  StorageUnit fill = 0;
  bool ended = false;
  for (uint32_t i = 0; i < kStoragePathLimit; ++i) {
    uint8_t b = static_cast<uint8_t>(bytes[i]);
    if (!ended && (b == 0 || b == 0xFF)) {
      ended = true;
      fill = b == 0 ? 0 : 0xFFFF;
    }
    out[i] = ended ? fill : b;
  }
  return true;
}
}  // namespace

int sfile_companion_path(const char* path, char* out) {
  if (!path || !out) return 0;
  // File names may hold two-byte characters: a second byte is never the
  // separator. Measured no further than needed to see a path too long.
  size_t n = static_cast<size_t>(str_length_n(path, kCompanionPathMax + 3));
  if (n > kCompanionPathMax) return 0;
  const char* slash = nullptr;
  for (const char* p = path; p < path + n; p = str_next_char(p))
    if (*p == '\\') slash = p;
  size_t head = slash ? static_cast<size_t>(slash - path) + 1 : 0;
  std::memcpy(out, path, head);
  std::memcpy(out + head, "._", 2);
  std::memcpy(out + head + 2, path + head, n - head);
  out[n + 2] = 0;
  return 1;
}

int sfile_path_exists(StoragePath path) {
  StorageFileInfo info;
  return fls_stat(path, &info) == 0 ? 1 : 0;
}

int sfile_companion_exists(const char* path) {
  StorageUnit wide[kStoragePathLimit];
  if (!companion_units(path, wide)) return 0;
  return sfile_path_exists(wide);
}

void sfile_companion_delete(const char* path) {
  StorageUnit wide[kStoragePathLimit];
  if (!companion_units(path, wide)) return;
  // With the attribute reset in force a read-only companion goes too.
  int saved = fls_protect_read_only;
  fls_protect_read_only = 0;
  fls_delete(wide);
  fls_protect_read_only = saved;
}
