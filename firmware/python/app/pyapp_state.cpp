// What the application resets when it starts and when it is left.
#include <cstring>

#include "firmware/expr/clipboard/clip_load.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/python/app/pyapp.h"
#include "firmware/python/exam_list/pylist.h"
#include "firmware/python/files/pyfiles.h"
#include "firmware/python/scriptlist/scriptlist.h"
#include "firmware/screen/video_state.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "host/core/host_screen.h"

void (*g_pyapp_memory_list_loop)(char* name, int size) = pyapp_memory_list_loop;

namespace {
// An empty clipboard is left as it is, so that an entry outside the
// examination mode writes nothing into main memory.
void empty_clipboard() {
  if (var_clip_length() > 0) var_clip_store("", 0, kClipLinear);
}
}  // namespace

void pyapp_reset_state() {
  empty_clipboard();
  std::memset(g_pyapp_folder, 0, sizeof g_pyapp_folder);
  pyfiles_reset();
  // The folder may exist already; that is fine.
  if (pyfiles_exam_store()) mm_create_folder(kPyScriptFolder, nullptr);
}

void pyapp_reset_files() {
  pyport_close_all();
  empty_clipboard();
  std::memset(g_pyapp_folder, 0, sizeof g_pyapp_folder);
  pyfiles_reset();
}

void pyapp_run_lists() {
  g_cursor.on = 0;
  uint8_t c1 = 0, c2 = 0;
  disp_status_state(2, 0, &c1, &c2);
  disp_status_state(3, SBAR_BATTERY | SBAR_SHIFT, &c1, &c2);
  sbar_mark_dirty();
  char title[kStatusTitleMax + 1];
  uint32_t record[4] = {};
  sbar_get_title(title, record);
  if (pyfiles_exam_store() && g_pyapp_memory_list_loop) g_pyapp_memory_list_loop(g_pyapp_script_name, 267);
  pyapp_storage_list_loop(g_pyapp_script_name, 267);
}
