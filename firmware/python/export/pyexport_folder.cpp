// The walk behind the host's Python folder output. An item whose name
// cannot be a file name is skipped by the dump writer; the walk goes on.
#include <cstring>

#include "firmware/python/export/pyexport.h"
#include "firmware/python/files/pyfiles.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/vars/vars.h"
#include "host/core/host_diagnostics.h"
#include "host/core/key_queue.h"

void pyapp_export_task() { pyapp_export_folder(); }

int pyapp_export_folder() {
  uint32_t folder = 0;
  int code = mm_find_folder(kPyScriptFolder, &folder);
  if (code != MM_OK && var_error_code(code) != 0) return 0;
  if (code != MM_OK || !mm_image_sound() || mm_folder_count(folder) == 0) return 0;
  char first[9] = {};
  std::memcpy(first, mm_area() + mm_folder_table(folder), 8);
  var_current_set(kPyScriptFolder, first, kVarKindNamed);
  int written = 0;
  while (g_var_current.name[0]) {
    char name[9] = {};
    std::memcpy(name, g_var_current.name, 8);
    MmItemInfo info;
    if (mm_find_item(kPyScriptFolder, name, &info) == MM_OK) {
      var_current_set(kPyScriptFolder, name, kVarKindNamed);
      if (mm_find_item(kPyScriptFolder, name, &info) == MM_OK &&
          host_dump_hex(name, mm_area() + info.data, info.size) == 0)
        ++written;
    }
    if (var_step_current(1) != VAR_OK) break;
  }
  return written;
}

void pyapp_request_export() { key_post_idle_task(pyapp_export_task); }
