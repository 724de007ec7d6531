// The wrapped storage write: it fails while a test asks for it.
#include <cstdint>

#include "tests/pyeditscreen/editscreen_fixture.h"

extern "C" {
int __real__Z9fls_writeiPKvi(int32_t handle, const void* buffer, int32_t count);

int __wrap__Z9fls_writeiPKvi(int32_t handle, const void* buffer, int32_t count) {
  if (g_ed_write_fails) return -4;
  return __real__Z9fls_writeiPKvi(handle, buffer, count);
}
}
