/*
 * Stores the shift state and marks the status bar dirty on a change.
 */
#include "firmware/kernel/setup_record.h"

#include "firmware/kernel/statusbar/statusbar.h"

void setup_set_shift_state(uint8_t value) {
  if (g_setup_record[SETUP_SHIFT_STATE] == value) return;
  g_setup_record[SETUP_SHIFT_STATE] = value;
  sbar_mark_dirty();
}
