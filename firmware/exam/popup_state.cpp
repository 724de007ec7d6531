// Saving and giving back what an examination popup takes over.
#include "firmware/exam/popup_state.h"

#include <cstring>

#include "firmware/exam/popup_area.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/statusbar/statusbar.h"

namespace {
// The main menu owns the bar while nothing is suspended under it.
bool bar_belongs_to_menu() { return g_kern_menu_flag && g_kern_running.variant == 0xFFFF; }
}  // namespace

// Clears the record before anything else, so a record that still holds a saved state must not be
// passed again before it is restored. Each place is first read into the record and then
// overwritten with its popup value.
void popup_state_save(PopupStateRecord* r, uint32_t places, uint8_t* screen) {
  std::memset(r, 0, sizeof *r);
  // Dropped before places is stored, so the restore skips the screen too. Otherwise
  // popup_area_save would get a null buffer in mode 1 and use the popup save stack.
  if (!screen) places &= ~PS_SCREEN;
  r->places = places;
  if ((places & PS_FKEY_BAR) && !bar_belongs_to_menu()) {
    fkey_bar_save(&r->bar);
    r->bar_saved = true;
  }
  if (places & PS_FAMILY_BITS) {
    r->family_bits = g_fkey_family_disable;
    g_fkey_family_disable = kPopupFamilyOff;
  }
  if (places & PS_SHIFT) {
    r->shift = setup_shift_state();
    if (r->shift) {
      setup_set_shift_state(0);
      sbar_mark_dirty();
    }
  }
  if (places & PS_CURSOR) {
    popup_save_cursor(&r->cursor);
    r->graph = g_graph_cursor;
    g_graph_cursor.shown = 0;
    disp_cursor_off();
  }
  if (places & PS_KEY_FLAGS) {
    r->key_last_char = g_key_last_char;
    r->key_last_ctrl = g_key_last_ctrl;
    r->key_flags = g_kern_key_flags;
    g_kern_key_flags = 0;
  }
  if (places & PS_FKEY_LOCK) {
    r->fkey_lock = fkey_lock_get();
    fkey_lock_set(kPopupExamLock);
  }
  if (places & PS_SCREEN) {
    // Kept with the pixels because it decides their layout. The restore must read the buffer by
    // this flag even if g_kern_full_colour has changed since.
    r->full_colour = g_kern_full_colour;
    r->screen = screen;
    popup_area_save(1, r->full_colour, screen);
  }
  if (places & PS_CAPTURE) {
    r->capture = g_kern_capture_state;
    g_kern_capture_state = kPopupCaptureOff;
  }
}

void popup_state_restore(PopupStateRecord* r) {
  uint32_t places = r->places;
  if (places & PS_SCREEN) popup_area_restore(1, r->full_colour, r->screen);
  if (places & PS_CAPTURE) g_kern_capture_state = r->capture;
  if (places & PS_FKEY_LOCK) {
    // All sixteen lock bits go first, so kPopupExamLock and any lock added while the popup showed
    // do not survive beside the saved ones.
    fkey_lock_clear(0xFFFF);
    fkey_lock_set(r->fkey_lock);
  }
  if (places & PS_KEY_FLAGS) {
    g_key_last_char = r->key_last_char;
    g_key_last_ctrl = r->key_last_ctrl;
    g_kern_key_flags = r->key_flags;
  }
  if (places & PS_CURSOR) {
    g_graph_cursor = r->graph;
    disp_restore_cursor(&r->cursor);
  }
  if (places & PS_SHIFT) {
    // Compared with the state now, not with 0, since a key pressed in the popup may have changed
    // it. The status bar is marked only on a real change.
    if (setup_shift_state() != r->shift) {
      setup_set_shift_state(r->shift);
      sbar_mark_dirty();
    }
  }
  if (places & PS_FAMILY_BITS) g_fkey_family_disable = r->family_bits;
  // Tests bar_saved and not PS_FKEY_BAR, because the bar may have been asked for but left unsaved
  // while the menu owned it.
  if (r->bar_saved) fkey_bar_restore(&r->bar);
}
