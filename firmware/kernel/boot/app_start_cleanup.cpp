// Clears what a previous application may have left for the next one.
#include "firmware/kernel/boot/app_start_cleanup.h"

#include <cstring>

#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/vars/vars.h"

namespace {

KernListCleanup g_work_lists = nullptr;
KernListCleanup g_sheet_work_lists = nullptr;

// Deletes the "@APLWORK" items whose type maps to kind 255.
void clear_app_work_items() {
  uint32_t folder = 0;
  if (mm_find_folder("@APLWORK", &folder) != 0) return;
  for (;;) {
    uint16_t count = mm_folder_count(folder);
    uint32_t table = mm_folder_table(folder);
    bool deleted = false;
    for (uint16_t i = 0; i < count && !deleted; ++i) {
      uint32_t entry = table + i * kMmItemEntrySize;
      const uint8_t* e = mm_area() + entry;
      if (var_kind_of_type(e[16]) != 255) continue;  // the entry's type byte
      char name[9] = {};
      std::memcpy(name, e, 8);
      deleted = mm_delete_item("@APLWORK", name) == 0;
    }
    if (!deleted) break;
  }
  var_current_clear();
}

}  // namespace

void kern_set_app_start_list_cleanup(KernListCleanup work_lists, KernListCleanup sheet_work_lists) {
  g_work_lists = work_lists;
  g_sheet_work_lists = sheet_work_lists;
}

void kern_app_start_cleanup() {
  clear_app_work_items();
  if (g_work_lists) g_work_lists();
  if (g_sheet_work_lists) g_sheet_work_lists();
}
