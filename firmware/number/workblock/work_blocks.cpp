/*
 * Hands out heap blocks through a fixed table of slots, so that callers hold a stable slot
 * reference while the block behind it may move. Allocation takes the first slot whose address is
 * 0, and the other routines turn a reference back into its slot through var_work_slot. A nonzero
 * address is the sole mark of a slot in use; the size is only recorded beside it.
 */
#include "firmware/number/workblock/work_blocks.h"

#include <cstring>

#include "host/core/calc_ram.h"
#include "host/core/heap.h"

uint32_t g_work_block_addr[kWorkBlockSlots];
uint32_t g_work_block_size[kWorkBlockSlots];

int var_work_slot(uint32_t handle) {
  // Every bit above the low byte must match the flag: 0x20000005 names slot 5, 0x20000105 none.
  // The low byte cannot exceed 255, so the index stays inside the table.
  if ((handle & ~0xFFu) != kWorkHandleFlag) return -1;
  int slot = static_cast<int>(handle & 0xFF);
  return g_work_block_addr[slot] ? slot : -1;
}

uint32_t var_alloc(uint32_t n) {
  for (int slot = 0; slot < kWorkBlockSlots; ++slot) {
    if (g_work_block_addr[slot]) continue;
    void* block = host_heap_alloc(n);
    if (!block) return 0;
    g_work_block_addr[slot] = hnd_from_ptr(block);
    g_work_block_size[slot] = n;
    return kWorkHandleFlag | static_cast<uint32_t>(slot);
  }
  return 0;
}

uint32_t var_realloc(uint32_t handle, uint32_t n) {
  int slot = var_work_slot(handle);
  if (slot < 0) return 0;
  void* moved = n < kWorkBlockLimit ? host_heap_realloc(hnd_to_ptr(g_work_block_addr[slot]), n) : nullptr;
  // On failure, or when n reaches kWorkBlockLimit, the slot is released too, so the caller's old
  // handle is dead after a 0 result.
  if (!moved) {
    var_free(handle);
    return 0;
  }
  g_work_block_addr[slot] = hnd_from_ptr(moved);
  g_work_block_size[slot] = n;
  return handle;
}

void var_free(uint32_t handle) {
  int slot = var_work_slot(handle);
  if (slot < 0) return;
  host_heap_free(hnd_to_ptr(g_work_block_addr[slot]));
  g_work_block_addr[slot] = 0;
  g_work_block_size[slot] = 0;
}

void var_free_all() {
  for (int slot = 0; slot < kWorkBlockSlots; ++slot)
    if (g_work_block_addr[slot]) var_free(kWorkHandleFlag | static_cast<uint32_t>(slot));
}

void var_work_slots_forget() { std::memset(g_work_block_addr, 0, sizeof g_work_block_addr); }

int var_pointer_kind(uint32_t handle) {
  if (handle >= kMainMemoryOffset && handle <= kMainMemoryOffset + kMainMemorySize) return 1;
  if (var_work_slot(handle) >= 0) return 0;
  // A raw heap handle also counts as a work block when some slot records exactly that address.
  if (handle & kHandleHeapFlag)
    for (uint32_t addr : g_work_block_addr)
      if (addr == handle) return 0;
  return 2;
}

void* var_work_block_ptr(uint32_t handle) {
  int slot = var_work_slot(handle);
  return slot < 0 ? nullptr : hnd_to_ptr(g_work_block_addr[slot]);
}
