/*
 * Turns the shift state and insert setting into a cursor kind for the drawing layer.
 */
#include "firmware/kernel/shift_cursor.h"

#include "firmware/kernel/setup_record.h"
#include "firmware/screen/print/text_cursor.h"

namespace {
int shift_code() {
  uint8_t s = g_setup_record[SETUP_SHIFT_STATE];
  bool alpha = s == SHIFT_ALPHA || s == SHIFT_ALPHA_LOCK;
  bool lower = s == SHIFT_ALPHA_LOWER || s == SHIFT_ALPHA_LOWER_LOCK;
  // Overwrite kinds are the insert kinds plus 6; a state not listed gets the plain kind, 6 or 0.
  if (g_setup_record[SETUP_INSERT] == 1)  // overwrite
    return s == SHIFT_SHIFT ? 7 : s == SHIFT_CLIP ? 11 : alpha ? 9 : lower ? 10 : 6;
  return s == SHIFT_SHIFT ? 1 : s == SHIFT_CLIP ? 5 : alpha ? 3 : lower ? 4 : 0;
}
}  // namespace

void disp_cursor_from_shift() { disp_set_cursor_kind(shift_code()); }

void disp_cursor_from_shift_keep() { disp_set_cursor_kind_keep(shift_code()); }
