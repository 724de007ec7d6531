// Folder entries: creating, deleting and renaming the run-time folders
// (indexes 3 to 102).
#include <cstring>

#include "firmware/storage/mainmem/mainmem_internal.h"

using namespace mm_detail;

namespace {
// Gives names to unused folder entries, changes them and clears them again, without moving item
// bytes. An entry is free when its eight name bytes are zero, and it keeps its table position even
// then, so the chain of tables stays whole. Deleting and renaming find the entry by name, refuse
// the fixed indexes, and write nothing until their tests have passed.
bool entry_free(uint32_t index) {
  static const uint8_t zero[8] = {};
  return std::memcmp(mm_area() + mm_folder_entry_offset(index), zero, 8) == 0;
}
bool run_time_index(uint32_t index) { return index >= 3 && index <= 102; }
}  // namespace

int mm_create_folder(const char* name, uint32_t* index_out) {
  MmName padded;
  if (mm_pad_name(name, &padded) != MM_OK) return MM_EMPTY_NAME;
  if (mm_find_folder(name, nullptr) == MM_OK) return MM_FOLDER_EXISTS;
  for (uint32_t i = 1; i < kMmFolderCount; ++i) {
    if (!entry_free(i)) continue;
    // The name alone is enough: a free entry already has count 0 and a table position that
    // shift_higher_folders has kept in step.
    std::memcpy(mm_area() + mm_folder_entry_offset(i), padded.b, 8);
    mm_image_written();
    if (index_out) *index_out = i;
    return MM_OK;
  }
  return MM_NO_FREE_FOLDER;
}

int mm_delete_folder(const char* name) {
  uint32_t index = 0;
  int code = mm_find_folder(name, &index);
  if (code != MM_OK) return code;
  uint32_t entry = mm_folder_entry_offset(index);
  if (!run_time_index(index)) return MM_FIXED_FOLDER;
  if (mm_area()[entry + 14] & 1) return MM_FOLDER_PROTECTED;
  if (mm_folder_count(index) != 0) return MM_FOLDER_NOT_EMPTY;
  if (mm_read32(kMmWordCurrentFolder) == entry) return MM_CURRENT_FOLDER;
  // An empty folder starts where the next smaller index does. Fixed indexes are already refused,
  // so index - 1 is at least 2.
  if (mm_folder_table(index) != mm_folder_table(index - 1)) return MM_INCONSISTENT;
  uint8_t* a = mm_area();
  std::memset(a + entry, 0, 8);
  a[entry + 14] = 0;
  a[entry + 15] = 0;
  mm_image_written();
  return MM_OK;
}

int mm_rename_folder(const char* name, const char* new_name) {
  MmName padded_new, unused;
  if (mm_pad_name(name, &unused) || mm_pad_name(new_name, &padded_new)) return MM_EMPTY_NAME;
  uint32_t index = 0;
  if (mm_find_folder(name, &index) != MM_OK) return MM_NO_FOLDER;
  uint32_t entry = mm_folder_entry_offset(index);
  if (!run_time_index(index)) return MM_FIXED_FOLDER;
  if (mm_area()[entry + 14] & 1) return MM_FOLDER_PROTECTED;
  // The folder's own present name counts as taken too.
  if (mm_find_folder(new_name, nullptr) == MM_OK) return MM_FOLDER_EXISTS;
  if (!mm_image_sound()) return MM_INCONSISTENT;
  for (uint32_t k = 0; k < mm_folder_count(index); ++k)
    if (mm_area()[entry_at(index, k) + 17] & 6) return MM_FOLDER_LOCKED;
  std::memcpy(mm_area() + entry, padded_new.b, 8);
  mark_changed();
  return MM_OK;
}
