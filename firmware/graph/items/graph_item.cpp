/*
 * Looks up, overwrites, replaces and deletes main-memory items by folder and name. Sizes are
 * compared after rounding up to a multiple of 4, so a 5-byte record matches an 8-byte item.
 * gitem_patch changes part of an item that gitem_data finds at the right size, and otherwise
 * builds the whole record and hands it to gitem_store.
 */
#include "firmware/graph/items/graph_item.h"

#include <cstring>
#include <vector>

#include "firmware/storage/mainmem/mainmem.h"
#include "registry/error_codes.h"

uint8_t* gitem_data(const char* folder, const char* name, uint32_t size, uint32_t* size_out) {
  MmItemInfo info;
  if (mm_find_item(folder, name, &info) != MM_OK) return nullptr;
  if (size && info.size != gitem_rounded(size)) return nullptr;
  if (size_out) *size_out = info.size;
  return mm_area() + info.data;
}

int gitem_store(const char* folder, const char* name, uint8_t type, const void* data, uint32_t size) {
  const uint32_t rounded = gitem_rounded(size);
  // An empty record still gets a 4-byte buffer, while `rounded` stays 0 for the item itself.
  std::vector<uint8_t> record(rounded ? rounded : 4, 0);
  if (data) std::memcpy(record.data(), data, size);
  MmItemInfo info;
  if (mm_find_item(folder, name, &info) == MM_OK) {
    if (info.size == rounded && info.type == type)
      return mm_overwrite_bytes(folder, name, 0, rounded, record.data()) == MM_OK ? 0 : ERR_MEMORY;
    // An item of another size or type is replaced whole. The room is checked
    // first, so that the old item is never lost to a failed creation.
    if (rounded > info.size && rounded - info.size > mm_free_space()) return ERR_MEMORY;
    // The old item goes first, so its bytes count towards the room: growing from 8 to 20 bytes
    // needs only 12 free.
    mm_delete_item(folder, name);
  }
  return mm_write_item(folder, name, type, rounded, record.data()) == MM_OK ? 0 : ERR_MEMORY;
}

int gitem_patch(const char* folder, const char* name, uint8_t type, uint32_t size, const void* initial, uint32_t offset,
                const void* data, uint32_t n) {
  // Subtracting avoids a wrapped sum: offset 4 with n 0xFFFFFFFF would add up to 3 and pass for a
  // size of 8.
  if (offset > size || n > size - offset) return ERR_MEMORY;
  // Only the size is compared here; `type` matters only when the record has to be stored anew.
  if (gitem_data(folder, name, size)) {
    std::vector<uint8_t> bytes(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + n);
    return mm_overwrite_bytes(folder, name, offset, n, bytes.data()) == MM_OK ? 0 : ERR_MEMORY;
  }
  std::vector<uint8_t> record(size, 0);
  if (initial) std::memcpy(record.data(), initial, size);
  std::memcpy(record.data() + offset, data, n);
  return gitem_store(folder, name, type, record.data(), size);
}

void gitem_delete(const char* folder, const char* name) {
  if (mm_find_item(folder, name, nullptr) == MM_OK) mm_delete_item(folder, name);
}
