// PROVISIONAL entry of the Python application until the application lands:
// the script list is the browser in its Python mode, opened again after
// every answer, so that the storage memory can be walked from the menu.
#include <cstring>

#include "firmware/browser/browse.h"
#include "firmware/browser/pyapp_provisional.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/screen/video_state.h"
#include "host/core/host_services.h"

namespace {
void provisional_exit() {}
StorageUnit g_chosen[kStoragePathLimit];
}  // namespace

void browse_pyapp_provisional(BrowseAnswerHook on_answer) {
  if (!on_answer) kern_set_exit_hook(provisional_exit);
  for (;;) {
    g_kern_colour_request = 0x8010;
    host_request_repaint();
    sbar_clear_title(1);
    std::memset(g_chosen, 0, sizeof g_chosen);
    const uint32_t key = browse_select_file(nullptr, g_chosen, 12, 0, 1);
    if (on_answer) on_answer(key, g_chosen);
  }
}
