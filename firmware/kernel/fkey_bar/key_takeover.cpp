/*
 * Lends the function keys, text cursor and shift state to a modal screen and gives them back, each
 * save needing its own record until the matching restore.
 */
#include "firmware/kernel/fkey_bar/key_takeover.h"

#include "firmware/kernel/setup_record.h"

void key_takeover_save(KeyTakeover* s, uint16_t families_off, int16_t shift_context) {
  s->families = g_fkey_family_disable;
  g_fkey_family_disable = families_off;
  fkey_get_contexts(s->kinds);
  fkey_save_menus(FKEY_APP_FIRST, FKEY_APP_LAST, s->app_menus);
  // Runs after the kinds are saved, because a builder overwrites its family's kind.
  g_fkey_family_builders[FAM_SHIFT](shift_context);
  disp_save_cursor(&s->cursor);
  disp_cursor_off();
  s->shift = setup_shift_state();
  setup_set_shift_state(0);
}

void key_takeover_restore(const KeyTakeover* s) {
  fkey_restore_menus(FKEY_APP_FIRST, FKEY_APP_LAST, s->app_menus);
  // Rebuilds all families, which also replaces the SHIFT menus made for the screen.
  fkey_set_contexts(s->kinds);
  setup_set_shift_state(s->shift);
  g_fkey_family_disable = s->families;
  disp_restore_cursor(&s->cursor);
}
