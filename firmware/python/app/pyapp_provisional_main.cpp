// PROVISIONAL entry of the Python application until its script lists land:
// prepares the port, the shell and the catalog, then runs the browser's
// provisional script list, whose SHELL key opens the shell.
#include "firmware/browser/browse.h"
#include "firmware/browser/pyapp_provisional.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/menu/app_table.h"
#include "firmware/python/app/pyapp.h"
#include "firmware/python/catalog/pycat.h"
#include "firmware/python/files/pyfiles.h"
#include "firmware/python/port/pyport.h"
#include "firmware/python/shell/shell.h"

// The linker keeps this file (and so this entry) in every program.
extern "C" int orv_pyapp_anchor = 0;

namespace {
void python_exit() {
  pyapp_shell_free_history();
  pyport_release_heap();
}

void on_list_answer(uint32_t key, const StorageUnit*) {
  if (key == BROWSE_SHELL) pyapp_shell_screen(nullptr);
}
}  // namespace

void pyapp_main() {
  // The kernel emptied the firmware heap: nothing held before is valid.
  pyport_forget_heap();
  pyport_free_scratch(-1, 0, 0);
  pyapp_shell_reset();
  pycat_state(0, 0, 0, 0);
  pyapp_shell_install_console();
  pyport_start();
  kern_set_exit_hook(python_exit);
  g_kern_colour_request = 0x8010;
  // The examination mode keeps its scripts in main memory: its own list.
  if (pyfiles_exam_store()) {
    pyapp_reset_state();
    pyapp_run_lists();
  }
  browse_pyapp_provisional(on_list_answer);
}
