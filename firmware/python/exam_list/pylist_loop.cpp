// The examination mode's list loop: the list screen's answer becomes the
// shell, a script run, the editor on a chosen script or on a new one.
#include <cstring>

#include "firmware/kernel/keys/key_read.h"
#include "firmware/python/exam_list/pylist.h"
#include "firmware/python/files/pyfiles.h"
#include "firmware/python/scriptlist/scriptlist.h"
#include "firmware/python/shell/shell.h"
#include "firmware/screen/calcstring/calc_string.h"

namespace {

// The name to hand on, taken before the chain is given back to the heap.
void take_selected(const PyListWindow& result, char* name, int size) {
  name[0] = 0;
  if (result.selected && size > 8) {
    std::memcpy(name, result.selected->name, 8);
    name[8] = 0;
  }
}

char g_new_name[16];
}  // namespace

void pyapp_memory_list_loop(char* name, int size) {
  for (;;) {
    PyListWindow result{};
    const uint32_t code = pyapp_memory_script_list(&result);
    char selected[9] = {};
    take_selected(result, selected, sizeof selected);
    pylist_free(&g_pylist);
    switch (code) {
      case PYLIST_SHELL:
        pyapp_shell_screen(nullptr);
        break;
      case PYLIST_RUN:
      case KEY_EXE:
        if (!selected[0]) break;  // nothing listed
        str_copy_text(name, size, selected);
        pyapp_shell_screen(name);
        break;
      case PYLIST_OPEN:
        if (!selected[0] || pyapp_check_free_space(0) == KEY_EXIT) break;
        str_copy_text(name, size, selected);
        g_pyapp_editor(name);
        break;
      case PYLIST_NEW:
        if (pyapp_check_free_space(0) == KEY_EXIT) break;
        if (pyapp_new_script_name(g_new_name) != KEY_EXE) break;
        str_copy_text(name, size, g_new_name);
        g_pyapp_editor(name);
        break;
      default:
        break;
    }
  }
}
