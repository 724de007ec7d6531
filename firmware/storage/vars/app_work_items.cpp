// The work items an application leaves in "@APLWORK" for itself, removed
// before the next application starts.
#include <cstring>

#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/vars/vars.h"

void var_app_work_clear() {
  uint32_t folder = 0;
  if (mm_find_folder("@APLWORK", &folder) != 0) return;
  // Deletes the items whose type maps to kind 255, one a pass: a deletion
  // moves the folder's table.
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
