// Record of the last missing kernel function a working routine reached.
#include "firmware/number/work/kernel_pending.h"

static const char* g_pending_name = nullptr;

const char* num_kernel_pending_name() { return g_pending_name; }
void num_kernel_pending_clear() { g_pending_name = nullptr; }
void num_kernel_pending_hit(const char* name, uint8_t* bytes) {
  g_pending_name = name;
  bytes[0] = static_cast<uint8_t>(kBcdTagUndefined << 4);
}
