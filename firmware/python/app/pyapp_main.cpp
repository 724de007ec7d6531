// The Python application's entry and its exit hook.
#include <cstring>

#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/main_menu/app_table.h"
#include "firmware/python/app/pyapp.h"
#include "firmware/python/catalog/pycat.h"
#include "firmware/python/editor/pyedit.h"
#include "firmware/python/editor_screen/editor_screen.h"
#include "firmware/python/files/pyfiles.h"
#include "firmware/python/port/pyport.h"
#include "firmware/python/scriptlist/scriptlist.h"
#include "firmware/python/shell/shell.h"

void pyapp_main() {
  pycat_state(0, 0, 0, 0);
  pyapp_reset_state();
  g_pyedit.name = nullptr;
  g_pyedit.block = nullptr;
  g_pyedit.modified = 0;
  pyapp_shell_reset();
  // The kernel emptied the firmware heap when it started the application:
  // nothing held before is valid, so nothing is freed.
  pyport_forget_heap();
  pyport_free_scratch(-1, 0, 0);
  pyapp_shell_install_console();
  pyport_start();
  std::memset(g_pyapp_folder, 0, sizeof g_pyapp_folder);
  kern_set_exit_hook(pyapp_exit);
  g_kern_colour_request = 0x8010;
  pyapp_run_lists();
}

void pyapp_exit() {
  pyport_close_all();
  pyapp_shell_free_history();
  pyport_close_all();
  g_shell.count = 0;
  g_shell.top = 1;
  g_shell.row = 1;
  pyedit_exit_save();
  pyapp_reset_files();
  pyport_release_heap();
}
