// The loop around the browser in its Python mode: SHELL, RUN / EXE, OPEN
// and NEW, each round starting the browser again.
#include <cstring>

#include "firmware/browser/browse.h"
#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/python/editor_screen/editor_screen.h"
#include "firmware/python/files/pyfiles.h"
#include "firmware/python/scriptlist/scriptlist.h"
#include "firmware/python/shell/shell.h"
#include "firmware/screen/video_state.h"
#include "host/core/host_screen.h"
#include "registry/error_codes.h"
#include "registry/key_codes.h"

void pyapp_folder_from_path(const StorageUnit* path);

namespace {
constexpr int kPythonMode = 12;

StorageUnit g_chosen[kPyPathBufferSize];

// The chosen file can be read: it is closed again at once and split.
// false (after the error box) when it cannot.
bool check_file(char* name, int size) {
  StorageHandle h = fls_open(g_chosen, 1);
  if (h < 0) {
    // A name the storage memory cannot hold names no file either.
    err_report(h == FLS_NOT_FOUND || h == FLS_BAD_PATH ? ERR_INVALID_FILE_NAME : ERR_MEMORY);
    return false;
  }
  fls_close(h);
  if (fls_wlen(g_chosen) < size) pyapp_split_script_path(g_chosen, name);
  return true;
}

void create(char* name, int size) {
  int n = fls_wlen(g_chosen);
  static const char kExtension[] = ".py";
  if (n + 3 >= kPyPathBufferSize) return;
  for (int i = 0; i < 4; ++i) g_chosen[n + i] = static_cast<unsigned char>(kExtension[i]);
  if (n + 3 < size) pyapp_split_script_path(g_chosen, name);
  if (pyapp_check_free_space(0) == KEY_EXIT) return;
  StorageFileInfo info{};
  if (fls_stat(g_chosen, &info) == 0) {
    if ((info.type & 0x0F) == FLS_TYPE_FOLDER) {
      err_show_box(ERR_DATA, 1);
      return;
    }
    g_pyapp_editor(name);
    return;
  }
  if (pyapp_create_script(name) != 0) {
    err_show_box(ERR_MEMORY, 1);
    return;
  }
  g_pyapp_editor(name);
}
}  // namespace

void (*g_pyapp_editor)(char* name) = pyapp_editor;

void pyapp_storage_list_loop(char* name, int size) {
  // Each round starts the browser on the path of the last answer, so that
  // the list comes back in the folder of the script, its cursor on it.
  std::memset(g_chosen, 0, sizeof g_chosen);
  for (;;) {
    disp_set_colour_mode(1);
    g_kern_colour_request = 0x8010;
    host_request_repaint();
    sbar_clear_title(0);
    uint8_t c1 = 0, c2 = 0;
    disp_status_state(2, 0, &c1, &c2);
    disp_status_state(3, SBAR_BATTERY | SBAR_SHIFT, &c1, &c2);
    sbar_mark_dirty();
    const uint32_t key = browse_select_file(nullptr, g_chosen, kPythonMode, 0, 1);
    const int length = fls_wlen(g_chosen);
    if (length >= kPyPathBufferSize) continue;
    if (length > 0) pyapp_folder_from_path(g_chosen);
    switch (key) {
      case BROWSE_SHELL:
        pyapp_shell_screen(nullptr);
        break;
      case BROWSE_RUN:
      case KEY_EXE:
        if (check_file(name, size)) pyapp_shell_screen(name);
        break;
      case BROWSE_OPEN:
        if (check_file(name, size) && pyapp_check_free_space(0) != KEY_EXIT) g_pyapp_editor(name);
        break;
      case BROWSE_NEW:
        create(name, size);
        break;
      default:
        break;
    }
  }
}
