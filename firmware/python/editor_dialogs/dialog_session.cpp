// Entering and leaving the full-screen dialogs of the editor.
#include "firmware/python/editor_dialogs/dialog_session.h"

#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/screen/video_memory.h"
#include "firmware/screen/video_state.h"

namespace {
void status_word_3() {
  uint8_t c1 = 0, c2 = 0;
  disp_status_state(2, 0, &c1, &c2);
  disp_status_state(3, 3, &c1, &c2);
  sbar_mark_dirty();
}
}  // namespace

// Each value is saved before it is replaced, so the order within each pair matters. The caller
// keeps the session and passes the same one to pyedit_dialog_leave.
void pyedit_dialog_enter(PyeditDialogSession& s, uint16_t families, const FkeyMenu& menu, uint16_t colour_request) {
  s.families = g_fkey_family_disable;
  g_fkey_family_disable = families;
  s.menu0 = nullptr;
  fkey_save_menus(0, 0, &s.menu0);
  fkey_set_menu(0, &menu);
  fkey_open_level(0);
  s.full_colour = g_kern_full_colour;
  g_kern_colour_request = colour_request;
  status_word_3();
  disp_save_cursor(&s.cursor);
  s.shift = setup_shift_state();
  disp_fill_rows(1, 0xFFFF);
}

// Closes the level before menu 0 is put back, the reverse of entering.
void pyedit_dialog_leave(const PyeditDialogSession& s) {
  g_fkey_family_disable = s.families;
  fkey_close_level();
  fkey_restore_menus(0, 0, &s.menu0);
  // The old request itself is not saved; it is rebuilt from the full-colour flag, 0x8010 when set
  // and 0x8000 when clear.
  g_kern_colour_request = s.full_colour ? 0x8010 : 0x8000;
  status_word_3();
  disp_restore_cursor(&s.cursor);
  setup_set_shift_state(s.shift);
}
