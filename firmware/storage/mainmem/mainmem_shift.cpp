// The in-place shifts under every change of an item. Each keeps the item
// entries' data offsets, the folders' table positions and header word 0 in
// step with the bytes it moves.
#include <cstring>

#include "firmware/storage/mainmem/mainmem_internal.h"

namespace mm_detail {

// Grows, shrinks, creates and deletes items by sliding the used space above them. Data offsets
// count from the folder's own table, so a change touches the entries of that folder only, while
// folders with smaller indexes lie higher and just get a new table position. Each operation moves
// the bytes through open_gap or close_gap, then corrects the entries, then calls
// shift_higher_folders. Room, ranges and protection are tested by the callers beforehand.
void describe(uint32_t folder_index, uint32_t k, MmItemInfo* out) {
  if (!out) return;
  uint32_t e = entry_at(folder_index, k);
  out->folder_index = folder_index;
  out->item_index = k;
  out->entry = e;
  out->data = mm_folder_table(folder_index) + mm_read32(e + 8);
  out->size = mm_read32(e + 12);
  out->type = mm_area()[e + 16];
  out->flags = mm_area()[e + 17];
}

int find_in_folder(uint32_t folder_index, const MmName& name, MmItemInfo* out) {
  uint32_t k = 0;
  if (mm_search_entry(folder_index, name, &k) != 0) {
    if (out) out->item_index = k;
    return MM_NO_ITEM;
  }
  describe(folder_index, k, out);
  return MM_OK;
}

// Goes through mm_write32, so it also announces bytes the caller has just written directly with
// memcpy or memset.
void mark_changed() {
  for (uint32_t k = 0; k < 4; ++k) mm_write32(kMmCacheWords + 4 * k, 0xFFFFFFFF);
}

// Empty folders move as well; otherwise their position would no longer equal that of their
// neighbour.
void shift_higher_folders(uint32_t folder_index, int64_t delta) {
  for (uint32_t i = 1; i < folder_index; ++i) {
    uint32_t e = mm_folder_entry_offset(i) + 8;
    mm_write32(e, static_cast<uint32_t>(mm_read32(e) + delta));
  }
}

void open_gap(uint32_t pos, uint32_t n) {
  uint32_t used_end = mm_read32(kMmWordUsedEnd);
  mm_move_bytes(pos + n, pos, used_end - pos);
  mm_write32(kMmWordUsedEnd, used_end + n);
}

// With the used end at 1000, closing 20 bytes at 900 moves 920 to 999 down to 900, zeroes 980 to
// 999 and sets the used end to 980.
void close_gap(uint32_t pos, uint32_t n) {
  uint32_t used_end = mm_read32(kMmWordUsedEnd);
  mm_move_bytes(pos, pos + n, used_end - pos - n);
  std::memset(mm_area() + used_end - n, 0, n);
  mm_write32(kMmWordUsedEnd, used_end - n);
}

void insert_raw(uint32_t f, uint32_t k, uint32_t offset, uint32_t n) {
  uint32_t table = mm_folder_table(f);
  uint32_t count = mm_folder_count(f);
  uint32_t data = table + item_offset(f, k);
  // The folder's entries lie below its data, so they stay put and can be updated after the move.
  open_gap(data + offset, n);
  std::memset(mm_area() + data + offset, 0, n);
  mm_write32(entry_at(f, k) + 12, item_size(f, k) + n);
  for (uint32_t j = k + 1; j < count; ++j) mm_write32(entry_at(f, j) + 8, item_offset(f, j) + n);
  shift_higher_folders(f, n);
}

void remove_raw(uint32_t f, uint32_t k, uint32_t offset, uint32_t n) {
  uint32_t table = mm_folder_table(f);
  uint32_t count = mm_folder_count(f);
  uint32_t data = table + item_offset(f, k);
  close_gap(data + offset, n);
  mm_write32(entry_at(f, k) + 12, item_size(f, k) - n);
  for (uint32_t j = k + 1; j < count; ++j) mm_write32(entry_at(f, j) + 8, item_offset(f, j) - n);
  shift_higher_folders(f, -static_cast<int64_t>(n));
}

void delete_raw(uint32_t f, uint32_t k) {
  uint32_t table = mm_folder_table(f);
  uint32_t count = mm_folder_count(f);
  uint32_t entry = entry_at(f, k);
  uint32_t offset = item_offset(f, k);
  uint32_t size = item_size(f, k);
  // The later entries and the data before the item close over the entry;
  // then the entry's room and the item's data leave the used space.
  mm_move_bytes(entry, entry + kMmItemEntrySize, table + offset - entry - kMmItemEntrySize);
  // Taking 20-byte entries, a table at 1000 and items of 8 and 12 bytes at offsets 40 and 48:
  // deleting the first moves the second entry to 1000, then closes 28 bytes at 1020. The second
  // item's offset becomes 48 - 28 = 20.
  close_gap(table + offset - kMmItemEntrySize, size + kMmItemEntrySize);
  for (uint32_t j = 0; j < count - 1; ++j) {
    uint32_t e = table + j * kMmItemEntrySize;
    mm_write32(e + 8, mm_read32(e + 8) - (j < k ? kMmItemEntrySize : size + kMmItemEntrySize));
  }
  mm_write16(mm_folder_entry_offset(f) + 12, static_cast<uint16_t>(count - 1));
  shift_higher_folders(f, -static_cast<int64_t>(size + kMmItemEntrySize));
}

void create_raw(uint32_t f, uint32_t p, const MmName& name, uint8_t type, uint32_t size) {
  uint32_t table = mm_folder_table(f);
  uint32_t count = mm_folder_count(f);
  uint32_t new_offset, insert_at;
  // With no item before it, the new data go right behind the entry table, which also covers an
  // empty folder. Otherwise they follow the data of item p - 1.
  if (p == 0) {
    new_offset = (count + 1) * kMmItemEntrySize;
    insert_at = table + count * kMmItemEntrySize;
  } else {
    uint32_t end_before = item_offset(f, p - 1) + item_size(f, p - 1);
    new_offset = end_before + kMmItemEntrySize;
    insert_at = table + end_before;
  }
  // One gap serves entry and data. Taking 20-byte entries, a table at 1000 and one 8-byte item at
  // offset 20, adding 12 bytes at p = 1 opens 32 bytes at 1028. The old data then move from 1020
  // to 1040, the new entry takes 1020 and the new data start at 1048.
  open_gap(insert_at, size + kMmItemEntrySize);
  // Entries p.. and the data of items 0..p-1 make room for the new entry.
  uint32_t entry = table + p * kMmItemEntrySize;
  mm_move_bytes(entry + kMmItemEntrySize, entry, insert_at - entry);
  for (uint32_t j = 0; j <= count; ++j) {
    if (j == p) continue;
    uint32_t e = table + j * kMmItemEntrySize;
    mm_write32(e + 8, mm_read32(e + 8) + (j < p ? kMmItemEntrySize : size + kMmItemEntrySize));
  }
  uint8_t* a = mm_area();
  std::memcpy(a + entry, name.b, 8);
  mm_write32(entry + 8, new_offset);
  mm_write32(entry + 12, size);
  a[entry + 16] = type;
  a[entry + 17] = 0;
  a[entry + 18] = 0;
  a[entry + 19] = static_cast<uint8_t>(f);
  std::memset(a + table + new_offset, 0, size);
  mm_write16(mm_folder_entry_offset(f) + 12, static_cast<uint16_t>(count + 1));
  shift_higher_folders(f, size + kMmItemEntrySize);
}

}  // namespace mm_detail

void mm_mark_changed() { mm_detail::mark_changed(); }
