// The V-Window screen: its windows made when missing, the editor run again
// on the other window of a split graph, the screen's state put back.
#include "firmware/graph/dialogs/graph_dialogs.h"
#include "firmware/graph/state/gscr_state.h"
#include "firmware/graph/vwin/vwin.h"
#include "firmware/graph/vwin_editor/vwin_editor.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/screen/popup/popup_frame.h"
#include "registry/error_codes.h"

namespace {
constexpr uint16_t kFamiliesOff = 0xE7;

// A missing window made from INITIAL with the angle unit's T range.
bool ensure(bool right) {
  uint8_t record[kViewWindowSize];
  if ((right ? vwin_read_right(record) : vwin_read(record)) == 0) return true;
  vwin_make_initial(record, false);
  if ((right ? vwin_write_right(record) : vwin_write(record)) != 0) {
    gscr_report_error(ERR_MEMORY);
    return false;
  }
  vwin_discard_previous();
  return true;
}
}  // namespace

int vwin_editor_open(int screen) {
  g_setup_record[SETUP_SIMP_STATE] = 0;
  const uint16_t families = g_fkey_family_disable;
  g_fkey_family_disable = kFamiliesOff;
  CursorState cursor;
  disp_save_cursor(&cursor);
  disp_cursor_off();
  auto leave = [&](int result) {
    disp_restore_cursor(&cursor);
    g_fkey_family_disable = families;
    sbar_mark_dirty();
    return result;
  };
  const bool split = screen == 1 || screen == 2 || screen == 17;
  if ((split && !ensure(true)) || !ensure(false)) return leave(1);

  int result = 1;
  for (;;) {
    const int flags = vwin_editor(screen);
    if (!(flags & VWED_UNCHANGED)) {
      gscr_clear_state_items();
      result = 0;
    }
    if (!(flags & VWED_SWITCH)) break;
    screen = (flags & VWED_TO_LEFT) ? 1 : 2;
  }
  return leave(result);
}

int popup_vwin_memory(int screen) { return vwin_editor_open(screen); }
