/*
 * Builds a main-memory item from a work block: n header bytes, then the block's bytes, then
 * padding to a multiple of 4. The handle gives the block's slot, the kind gives folder and type,
 * and each store step runs only if the one before succeeded. Past the slot check the block is
 * freed whatever the result, and only a complete store makes the item current.
 */
#include "firmware/storage/workblock/workblock.h"

#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/vars/vars.h"
#include "host/core/calc_ram.h"

int var_store_work_block(uint8_t kind, const char* name, uint32_t handle, const void* header, uint32_t n) {
  int slot = var_work_slot(handle);
  if (slot < 0) return VAR_NO_ITEM;
  const char* folder = var_kind_folder(kind);
  uint8_t type = var_type_of_kind(kind);
  const uint8_t* block = static_cast<const uint8_t*>(hnd_to_ptr(g_work_block_addr[slot]));
  uint64_t size = g_work_block_size[slot];
  int code = MM_OK;
  // With size 10 and n 8 this gives 20, so 12 bytes are inserted behind the header.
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
