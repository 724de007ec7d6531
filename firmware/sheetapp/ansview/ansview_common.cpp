// What the list and matrix viewers share.
#include <cstdio>

#include "firmware/graph/vwin_editor/vwin_editor.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/menu_families/menus.h"
#include "firmware/noterra/textdraw/notr_textdraw.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/video_memory.h"
#include "firmware/sheetapp/ansview/ansview_internal.h"
#include "firmware/sheetapp/valueline/value_line.h"

namespace {
constexpr int16_t kOptnViewers = 6;
constexpr uint16_t kViewFamiliesOff = 0xE6;

struct Saved {
  const FkeyMenu* menu0[1];
  int16_t contexts[FAM_COUNT];
  uint16_t families;
};
// One static record holds the opener's state, so view_enter and view_leave must come in pairs; a
// nested enter would overwrite what the outer leave restores.
Saved g_saved;
FkeyMenu g_empty;
}  // namespace

void view_enter() {
  fkey_save_menus(0, 0, g_saved.menu0);
  for (FkeyEntry& e : g_empty.entry) e = {0, FKEY_CTRL, 0};
  fkey_set_menu(0, &g_empty);
  // The contexts are read before the OPTN menus are built, and the family mask before it is
  // replaced, so that the opener's own settings are what gets saved.
  fkey_get_contexts(g_saved.contexts);
  fkey_build_optn_menus(kOptnViewers);
  g_saved.families = g_fkey_family_disable;
  g_fkey_family_disable = kViewFamiliesOff;
  fkey_open_level(0);
}

void view_leave() {
  fkey_close_level();
  fkey_restore_menus(0, 0, g_saved.menu0);
  fkey_set_contexts(g_saved.contexts);
  g_fkey_family_disable = g_saved.families;
}

int view_common_key(uint32_t code, const CalcValue* value, char* line, bool* held) {
  switch (code) {
    case KEY_EXIT:
    case KEY_EXE:
    case KEY_QUIT:
      return VIEW_CLOSE;
    case KEY_AC:
      // AC first closes an open sub-menu and keeps the viewer running; only a negative result,
      // with none left to pop, closes the viewer.
      return fkey_pop_sub_menu() < 0 ? VIEW_CLOSE : VIEW_GO_ON;
    case KEY_VWIN:
      notr_clear_scrollbar();
      popup_vwin_memory(0);
      disp_clear_work_area(7);
      return VIEW_GO_ON;
    default:
      break;
  }
  // Both line and *held change only when the conversion succeeds. *held is never cleared here, so
  // the caller has to reset it.
  if (table_is_convert_key(code)) {
    static char text[kTableValueLine];
    if (table_convert_value(code, value, text)) {
      str_copy_text(line, kTableValueLine, text);
      *held = true;
    }
  }
  return VIEW_GO_ON;
}
