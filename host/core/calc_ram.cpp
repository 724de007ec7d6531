/*
 * Allocates the calculator's memory blocks and translates between pointers and 32-bit handles. A
 * handle is either an offset into the RAM block or a flagged heap slot, so hnd_to_ptr and
 * hnd_from_ptr must keep the same encoding.
 */
#include "host/core/calc_ram.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "host/core/heap.h"

uint8_t* g_calc_ram = nullptr;
uint8_t* g_main_memory = nullptr;
uint8_t g_ram_signature[8] = {};
uint8_t* g_video_memory = nullptr;
ScreenCopy* g_screen_copy = nullptr;

bool calc_memory_create() {
  // Each block is tested on its own, so a call after a partial failure allocates just what is
  // still null.
  if (!g_calc_ram) {
    g_calc_ram = static_cast<uint8_t*>(std::malloc(kCalcRamSize));
    if (!g_calc_ram) return false;
    std::memset(g_calc_ram, 0x5A, kCalcRamSize);
    g_main_memory = g_calc_ram + kMainMemoryOffset;
  }
  if (!g_video_memory) {
    g_video_memory = static_cast<uint8_t*>(std::malloc(kVideoMemorySize));
    if (!g_video_memory) return false;
    std::memset(g_video_memory, 0xFF, kVideoMemorySize);
  }
  if (!g_screen_copy) {
    g_screen_copy = new (std::nothrow) ScreenCopy;
    if (!g_screen_copy) return false;
    std::memset(g_screen_copy->pixels, 0xFF, kVideoMemorySize);
  }
  return true;
}

void* hnd_to_ptr(uint32_t handle) {
  if (handle == 0) return nullptr;
  if (handle & kHandleHeapFlag) return host_heap_block_at(handle & ~kHandleHeapFlag);
  if (handle < kCalcRamSize && g_calc_ram) return g_calc_ram + handle;
  return nullptr;
}

uint32_t hnd_from_ptr(const void* ptr) {
  if (!ptr) return 0;
  const uint8_t* p = static_cast<const uint8_t*>(ptr);
  // The RAM block's first byte is excluded because its offset 0 would read back as the null
  // handle.
  if (g_calc_ram && p > g_calc_ram && p < g_calc_ram + kCalcRamSize)
    return static_cast<uint32_t>(p - g_calc_ram);
  int32_t slot = host_heap_slot_of(ptr);
  return slot < 0 ? 0 : kHandleHeapFlag | static_cast<uint32_t>(slot);
}
