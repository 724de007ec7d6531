// The wrapped storage write and main-memory growth: they fail while the
// test asks for it.
#include <cstdint>

#include "tests/pyeditor/pyedit_fixture.h"

extern "C" {
int __real__Z9fls_writeiPKvi(int32_t handle, const void* buffer, int32_t count);
int __real__Z15mm_insert_bytesPKcS0_jjPKv(const char* folder, const char* item, uint32_t offset, uint32_t n,
                                          const void* source);

int __wrap__Z9fls_writeiPKvi(int32_t handle, const void* buffer, int32_t count) {
  if (g_fls_write_fails) return -4;
  return __real__Z9fls_writeiPKvi(handle, buffer, count);
}

int __wrap__Z15mm_insert_bytesPKcS0_jjPKv(const char* folder, const char* item, uint32_t offset, uint32_t n,
                                          const void* source) {
  if (g_mm_insert_fails > 0) {
    --g_mm_insert_fails;
    return 17;  // no room to grow
  }
  return __real__Z15mm_insert_bytesPKcS0_jjPKv(folder, item, offset, n, source);
}
}
