// The matrix editor's entry: its menus in place of the caller's, then the
// list and the cell editor in turn until the list is left.
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/screen/popup/popup_frame.h"
#include "firmware/screen/video_state.h"
#include "firmware/sheetapp/matedit/medit.h"
#include "firmware/sheetapp/matedit/medit_internal.h"

int g_medit_mode = MEDIT_MATRIX;

namespace {
constexpr uint16_t kFullColourRequest = 0x8010;
constexpr uint32_t kStatusEditor = 123;

struct Caller {
  const FkeyMenu* menus[kMeditMenuCount];
};
Caller g_caller;
FkeyMenu g_menus[kMeditMenuCount];
bool g_toggle = true;
}  // namespace

bool medit_toggle_allowed() { return g_toggle; }

void medit_open(int mode, int toggle) {
  g_medit_mode = mode == MEDIT_VECTOR ? MEDIT_VECTOR : MEDIT_MATRIX;
  g_toggle = toggle != 0;
  fkey_save_menus(0, kMeditMenuCount - 1, g_caller.menus);
  medit_install_menus(g_menus, toggle);
  g_kern_colour_request = kFullColourRequest;
  // The editor's status word, with the bar's colours as they are.
  uint8_t c1 = 0, c2 = 0;
  disp_status_state(2, 0, &c1, &c2);
  disp_status_state(3, kStatusEditor, &c1, &c2);
  sbar_mark_dirty();
  disp_cursor_off();
  int list_mode = g_medit_mode;
  int32_t selected = -1;
  for (;;) {
    uint32_t rows = 0, columns = 0;
    if (medit_matrix_list(&list_mode, &selected, &rows, &columns) == 0) break;
    medit_edit_matrix(list_mode, selected);
  }
  fkey_restore_menus(0, kMeditMenuCount - 1, g_caller.menus);
}
