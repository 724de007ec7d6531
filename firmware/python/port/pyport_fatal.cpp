// The fatal error: a box that says the Python application ends, then the
// main menu through the kernel's MENU handling.
#include <cstdlib>

#include "firmware/dialogs/popup/popup.h"
#include "firmware/kernel/boot/kernel.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/python/port/pyport.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/storage/stored_items/clipboard.h"
#include "host/core/host_screen.h"
#include "registry/message_ids.h"

namespace {
PyportFatalHandler g_handler = nullptr;

// The MENU key as a key-matrix position.
constexpr int32_t kMenuColumn = 4, kMenuRow = 9;
constexpr int kBoxSize = 4;
}  // namespace

void pyport_set_fatal_handler(PyportFatalHandler handler) { g_handler = handler; }

int pyapp_fatal_box(int32_t m1, int32_t m2, int32_t m3, int32_t m4) {
  popup_draw_frame(kPopupLeft, 9, kPopupRight, 129);
  msg_print_popup(kBoxSize, 1, 1, m1);
  msg_print_popup(kBoxSize, 1, 2, m2);
  msg_print_popup(kBoxSize, 1, 3, m3);
  msg_print_popup(kBoxSize, 1, 4, m4);
  g_cursor.on = 0;
  for (;;) {
    uint32_t code = 0;
    if (key_read_plain(&code)) continue;  // characters never close it
    if (code == KEY_EXIT || code == KEY_AC || code == KEY_LEFT || code == KEY_RIGHT || code == KEY_QUIT) return 0;
  }
}

void pyport_fatal_error() {
  if (g_handler) {
    g_handler();
    std::abort();  // a handler must not come back
  }
  var_clip_store("", 0, kClipLinear);
  pyapp_fatal_box(MSG_PYPORT_FATAL, MSG_PYPORT_APP_WILL, MSG_PYPORT_TERMINATED, MSG_PRESS_EXIT);
  // Nothing is left under the main menu to go back to: MENU there does not
  // resume the dead application, and choosing Python starts it afresh.
  g_kern_running.variant = 0xFFFF;
  int32_t column = kMenuColumn, row = kMenuRow;
  kern_key_filter(&column, &row);
  // The kernel did not take the application away (it runs outside the
  // kernel's contexts): wait for the user's MENU.
  for (;;) {
    uint32_t code = 0;
    key_read_plain(&code);
  }
}
