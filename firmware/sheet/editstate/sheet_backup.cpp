// The edit transaction's backup in "@APLWORK" and the end of a transaction.
#include <cstring>

#include "firmware/sheet/editstate/sheet_edit.h"
#include "firmware/sheet/editstate/sheet_edit_internal.h"
#include "firmware/sheet/item/sheet_store.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "registry/error_codes.h"

namespace {
// Names are compared in their padded 8-byte form, folder and item both; a name that cannot be
// padded makes the pair count as different.
bool same_item(const char* f1, const char* n1, const char* f2, const char* n2) {
  MmName a, b, c, d;
  if (mm_pad_name(f1, &a) || mm_pad_name(n1, &b) || mm_pad_name(f2, &c) || mm_pad_name(n2, &d)) return false;
  return std::memcmp(a.b, c.b, 8) == 0 && std::memcmp(b.b, d.b, 8) == 0;
}
}  // namespace

// Storage codes 0 and 48 both count as success, and a code not in the table becomes 64. The result
// is in another numbering than the argument, so a code must be mapped only once: 16 gives 19, and
// 19 mapped again would give 21.
int sheet_copy_result_code(int code) {
  switch (code) {
    case 0:
    case 48:
      return 0;
    case 16:
      return 19;
    case 17:
      return 81;
    case 18:
      return 23;
    case 19:
      return 21;
    case 20:
      return 51;
    case 21:
      return 24;
    case 22:
      return 22;
    case 24:
      return 25;
    case 65:
      return 18;
    case 80:
      return 48;
    case 81:
      return 50;
    case 82:
      return 82;
    case 255:
      return 255;
    default:
      return 64;
  }
}

int sheet_copy_item(const char* target_folder, const char* target_name, const char* source_folder,
                    const char* source_name) {
  // An item copied onto itself must stop here, since the target is deleted before the copy and
  // would take the source with it.
  if (same_item(target_folder, target_name, source_folder, source_name)) return 0;
  MmItemInfo source, target;
  // A missing source leaves the target untouched, and its lookup code goes back unmapped.
  if (int code = mm_find_item(source_folder, source_name, &source)) return code;
  const bool target_there = mm_find_item(target_folder, target_name, &target) == MM_OK;
  // The target goes only when the copy is sure to fit in its place.
  if (target_there && uint64_t{target.size} + mm_free_space() < source.size) return MM_NO_ITEM;
  if (target_there) mm_delete_item(target_folder, target_name);
  return sheet_copy_result_code(mm_copy_item(source_folder, source_name, target_folder, target_name));
}

int sheet_end_edit(const char* name, int code) {
  int restored = 0;
  bool keep_backup = false;
  if (code == ERR_BREAK || code == ERR_MEMORY) {
    MmItemInfo backup;
    if (mm_find_item(kSheetBackupFolder, kSheetBackupName, &backup) == MM_OK) {
      // Not enough room to put the backup back: it stays, the sheet as it is.
      if (sheet_copy_item("@SSHEET", name, kSheetBackupFolder, kSheetBackupName) == 0)
        restored = 1;
      else
        keep_backup = true;
    }
  }
  if (!keep_backup) mm_delete_item(kSheetBackupFolder, kSheetBackupName);
  if (code == ERR_BREAK || code == ERR_MEMORY) {
    char current[9];
    // The editor moves to the current sheet, which need not be the one named in the call; the load
    // then replaces whatever the buffers held.
    std::memcpy(g_sheet_edit.sheet_name, sheet_current_name(current), sizeof g_sheet_edit.sheet_name);
    sheet_edit_load();
  }
  return restored;
}
