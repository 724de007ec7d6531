#include "firmware/storage/workblock/workblock.h"

#include <cstring>

#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/vars/vars.h"
#include "host/core/calc_ram.h"
#include "host/core/heap.h"

uint32_t g_work_block_addr[kWorkBlockSlots];
uint32_t g_work_block_size[kWorkBlockSlots];

namespace {
// The recorded slot a handle refers to, or -1.
int recorded_slot(uint32_t handle) {
  if ((handle & ~0xFFu) != kWorkHandleFlag) return -1;
  int slot = static_cast<int>(handle & 0xFF);
  return g_work_block_addr[slot] ? slot : -1;
}
}  // namespace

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
  int slot = recorded_slot(handle);
  if (slot < 0) return 0;
  void* moved = n < kWorkBlockLimit ? host_heap_realloc(hnd_to_ptr(g_work_block_addr[slot]), n) : nullptr;
  if (!moved) {
    var_free(handle);
    return 0;
  }
  g_work_block_addr[slot] = hnd_from_ptr(moved);
  g_work_block_size[slot] = n;
  return handle;
}

void var_free(uint32_t handle) {
  int slot = recorded_slot(handle);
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
  if (handle >= kMainMemoryOffset && handle <= kMainMemoryOffset + kMmSize) return 1;
  if (recorded_slot(handle) >= 0) return 0;
  if (handle & kHandleHeapFlag)
    for (uint32_t addr : g_work_block_addr)
      if (addr == handle) return 0;
  return 2;
}

void* var_work_block_ptr(uint32_t handle) {
  int slot = recorded_slot(handle);
  return slot < 0 ? nullptr : hnd_to_ptr(g_work_block_addr[slot]);
}

int var_store_work_block(uint8_t kind, const char* name, uint32_t handle, const void* header, uint32_t n) {
  int slot = recorded_slot(handle);
  if (slot < 0) return VAR_NO_ITEM;
  const char* folder = var_kind_folder(kind);
  uint8_t type = var_type_of_kind(kind);
  const uint8_t* block = static_cast<const uint8_t*>(hnd_to_ptr(g_work_block_addr[slot]));
  uint64_t size = g_work_block_size[slot];
  int code = MM_OK;
  uint64_t total = (size + n + 3) & ~uint64_t{3};
  if (n % 4) {
    code = MM_BAD_SIZE;  // the block would not start on a 4-byte step
  } else if (total + kMmItemEntrySize > mm_free_space()) {
    code = MM_NO_ROOM_NEW;
  } else if (n > 0) {
    uint32_t insert = static_cast<uint32_t>(total - n);
    code = mm_write_item(folder, name, type, n, nullptr);
    if (code == MM_OK && header) code = mm_overwrite_bytes(folder, name, 0, n, header);
    if (code == MM_OK) code = mm_insert_bytes(folder, name, n, insert, nullptr);
    if (code == MM_OK && size) code = mm_overwrite_bytes(folder, name, n, static_cast<uint32_t>(size), block);
  } else {
    code = mm_write_item(folder, name, type, static_cast<uint32_t>(total), nullptr);
    if (code == MM_OK && size) code = mm_overwrite_bytes(folder, name, 0, static_cast<uint32_t>(size), block);
  }
  var_free(handle);
  if (code != MM_OK) return var_error_code(code);
  var_current_set(folder, name, kind);
  return VAR_OK;
}
