#pragma once
// Helpers shared by the store's own files: the table walk and the shifts.
#include "firmware/storage/mainmem/mainmem.h"

namespace mm_detail {

inline uint32_t entry_at(uint32_t folder_index, uint32_t item_index) {
  return mm_folder_table(folder_index) + item_index * kMmItemEntrySize;
}
inline uint32_t item_offset(uint32_t folder_index, uint32_t k) { return mm_read32(entry_at(folder_index, k) + 8); }
inline uint32_t item_size(uint32_t folder_index, uint32_t k) { return mm_read32(entry_at(folder_index, k) + 12); }

// Fills `out` for item k of a folder.
void describe(uint32_t folder_index, uint32_t k, MmItemInfo* out);
// Looks up a padded item name in a folder known to exist: 0 found, 48 not.
int find_in_folder(uint32_t folder_index, const MmName& name, MmItemInfo* out);
// Sets the four cache words after a change.
void mark_changed();
// Adds `delta` (may be negative) to the table positions of the folders above
// `folder_index` (the smaller indexes).
void shift_higher_folders(uint32_t folder_index, int64_t delta);
// Opens n bytes at `pos` (moving [pos, used end) up) or closes them (moving
// the rest down and zeroing what the used space gave up); both move word 0.
void open_gap(uint32_t pos, uint32_t n);
void close_gap(uint32_t pos, uint32_t n);
// Grows or shrinks item k of a folder at a byte offset inside its data,
// keeping every offset and position right. Checks are the caller's.
void insert_raw(uint32_t folder_index, uint32_t k, uint32_t offset, uint32_t n);
void remove_raw(uint32_t folder_index, uint32_t k, uint32_t offset, uint32_t n);
void delete_raw(uint32_t folder_index, uint32_t k);
// Creates a new entry at insertion index p; the data are zero bytes.
void create_raw(uint32_t folder_index, uint32_t p, const MmName& name, uint8_t type, uint32_t size);

}  // namespace mm_detail
