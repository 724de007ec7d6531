/*
 * Handles the keys that work the same wherever program text is typed, and holds the helpers for
 * the shift state and the break key. The editor's loop asks pedit_shared_key before its own
 * switch; true means the key is used up, and a non-zero code left behind is for the caller to put,
 * as nothing here changes the text. Walks and pastes poll pedit_broken at each step and must stop
 * when it returns true.
 */
#include "firmware/python/progedit/progedit_keys.h"

#include "firmware/catalog/catalog.h"
#include "firmware/dialogs/colour_style/colour_popups.h"
#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/dialogs/unit_popup/unit_popup.h"
#include "firmware/exam/exam.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/number/poll/num_poll.h"
#include "firmware/python/progedit/progedit_menus.h"
#include "host/core/key_queue.h"
#include "registry/error_codes.h"

void pedit_toggle_case() {
  static const uint8_t kPairs[][2] = {{SHIFT_ALPHA, SHIFT_ALPHA_LOWER}, {SHIFT_ALPHA_LOCK, SHIFT_ALPHA_LOWER_LOCK}};
  uint8_t s = setup_shift_state();
  for (const auto& p : kPairs) {
    if (s == p[0] || s == p[1]) {
      setup_set_shift_state(s == p[0] ? p[1] : p[0]);
      sbar_mark_dirty();
      return;
    }
  }
}

void pedit_clear_shift() {
  if (setup_shift_state() == SHIFT_NONE) return;
  setup_set_shift_state(SHIFT_NONE);
  sbar_mark_dirty();
}

bool pedit_broken(const PeditState* blank) {
  if (!num_poll_break()) return false;
  // The request is cleared before the box opens, so that the same break is not still pending
  // there.
  g_break_request = 0;
  if (blank) pedit_blank_cursor_cell(*blank);
  err_show_box(ERR_BREAK, 1);
  return true;
}

bool pedit_shared_key(const PeditState& e, uint32_t code, uint32_t* put) {
  *put = 0;
  if (unit_popup_key(code)) {
    unit_popup_convert_key(code);
    return true;
  }
  switch (code) {
    case PEDIT_CASE:
      pedit_toggle_case();
      return true;
    case PEDIT_CHAR:
      *put = catalog_char_select(0);
      return true;
    case KEY_SETUP:
      fkey_reset_to_base();
      fkey_push_menu(e.base ? kPeditMenuBaseSetup : kPeditMenuSetup);
      return true;
    case KEY_FORMAT:
      // Base programs go straight to the colour list; others choose between colour and paint
      // first. Leaving without a choice gives 0 either way.
      if (e.base)
        *put = pedit_colour_token(popup_colour_pick_auto(0, 0));
      else
        pedit_colour_command(put);
      return true;
    case KEY_EXAM_LOCKED:
      popup_stack_guard(0);
      return true;
    case KEY_PICT_NAME_QUEUED:
      return true;
    default:
      return false;
  }
}
