// The shared Noterra globals and the cursor helpers.
#include "firmware/noterra/state/notr_state.h"

#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/shift_cursor.h"
#include "firmware/screen/popup/popup_frame.h"

// Holds the globals the notebook code shares, and two helpers that settle the shift state before
// they refresh the cursor from it and switch it off. The empty braces keep the -1 defaults of both
// anchors, so no selection is active at start.
NotrState g_notr_state = {};
uint8_t g_matrix_template_size[2] = {1, 1};

void notr_cursor_normal() {
  setup_set_shift_state(SHIFT_NONE);
  g_setup_record[SETUP_INSERT] = 2;
  disp_cursor_from_shift();
  disp_cursor_off();
}

void notr_toggle_alpha_case() {
  // The toggle starts from the state before the last key was read, not from the live one.
  uint8_t state = static_cast<uint8_t>(g_notr_state.saved_shift);
  switch (state) {
    case SHIFT_ALPHA:
      state = SHIFT_ALPHA_LOWER;
      break;
    case SHIFT_ALPHA_LOWER:
      state = SHIFT_ALPHA;
      break;
    case SHIFT_ALPHA_LOCK:
      state = SHIFT_ALPHA_LOWER_LOCK;
      break;
    case SHIFT_ALPHA_LOWER_LOCK:
      state = SHIFT_ALPHA_LOCK;
      break;
    default:
      break;
  }
  // The stored state changes only for the four letter states.
  if (state != static_cast<uint8_t>(g_notr_state.saved_shift)) setup_set_shift_state(state);
  disp_cursor_from_shift();
  disp_cursor_off();
}
