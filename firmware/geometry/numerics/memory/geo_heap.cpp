/*
 * Passes Geometry's block requests to the host heap, counting each one, failed ones included.
 */
#include "firmware/geometry/numerics/memory/geo_heap.h"

#include "host/core/heap.h"

namespace {
uint32_t g_fail_countdown = 0;
uint32_t g_allocations = 0;
}  // namespace

void* geo_heap_alloc(size_t size) {
  ++g_allocations;
  // 0 means disarmed; armed with 2, the next call passes and the second returns null.
  if (g_fail_countdown && --g_fail_countdown == 0) return nullptr;
  if (size == 0) size = 1;
  if (size > kHeapBudget) return nullptr;
  return host_heap_alloc(static_cast<uint32_t>(size));
}

void geo_heap_free(void* block) {
  if (block) host_heap_free(block);
}

void geo_heap_fail_nth(uint32_t n) { g_fail_countdown = n; }

uint32_t geo_heap_allocations() { return g_allocations; }
