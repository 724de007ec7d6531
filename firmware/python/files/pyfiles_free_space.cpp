// The free-space check before a script is opened or created: a notice
// popup, or a full-screen question with YES and NO on F1 and F6.
#include <cstring>

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/dialogs/popup/popup.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/python/files/pyfiles.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/video_state.h"
#include "host/core/calc_ram.h"
#include "host/core/host_screen.h"
#include "registry/error_codes.h"
#include "registry/label_ids.h"
#include "registry/message_ids.h"

namespace {
constexpr int kNoticeSize = 6;
// Both message ranges are inclusive: 465 to 469 makes five lines, 537 to 543 makes seven.
constexpr int32_t kNoticeFirst = 465, kNoticeLast = 469;
constexpr int32_t kQuestionFirst = 537, kQuestionLast = 543;
constexpr uint32_t kCodeYes = 1, kCodeNo = 2;
constexpr uint16_t kFamiliesOff = 0xE7;
constexpr uint8_t kShiftLowerAlphaLock = 136;
constexpr int kBlackIndex = 0;
// An application menu of the question (application menus are ids 0..128).
constexpr int32_t kQuestionMenu = 0;

// Blocks until EXIT or QUIT and then answers KEY_EXIT, so a caller can never go on from here.
uint32_t notice() {
  CursorState cursor;
  popup_save_state(&cursor, nullptr, kNoticeSize);
  disp_cursor_off();
  // Message 465 lands on row 1 and 469 on row 5, which leaves row 6 for the exit prompt.
  for (int32_t n = kNoticeFirst; n <= kNoticeLast; ++n) msg_print_popup(kNoticeSize, 1, n - kNoticeFirst + 1, n);
  msg_print_popup(kNoticeSize, 1, 6, MSG_PRESS_EXIT);
  for (;;) {
    uint32_t code = 0;
    if (key_read_plain(&code) != 0) continue;
    if (code == KEY_EXIT || code == KEY_QUIT) break;
  }
  popup_close();
  disp_restore_cursor(&cursor);
  return KEY_EXIT;
}

// Borrows the menu, family mask, colour request, shift state and cursor, and hands them back after
// the loop; the loop must therefore not return early.
uint32_t question() {
  const uint16_t families = g_fkey_family_disable;
  g_fkey_family_disable = kFamiliesOff;
  const FkeyMenu* saved_menu[1];
  fkey_save_menus(kQuestionMenu, kQuestionMenu, saved_menu);
  static FkeyMenu menu;
  // The menu is static, so it is cleared on each call before its two entries are filled.
  menu = {};
  menu.entry[0] = {LABEL_YES, FKEY_CTRL, kCodeYes};
  menu.entry[5] = {LABEL_NO, FKEY_CTRL, kCodeNo};
  fkey_set_menu(kQuestionMenu, &menu);
  fkey_open_level(kQuestionMenu);
  // Read before the request below is changed, because the exit path picks 0x8010 or 0x8000 from
  // it.
  const bool full_colour = g_kern_full_colour != 0;
  g_kern_colour_request = 0x8010;
  CursorState cursor;
  disp_save_cursor(&cursor);
  disp_cursor_off();
  const uint8_t shift = setup_shift_state();
  if (shift != kShiftLowerAlphaLock) setup_set_shift_state(kShiftLowerAlphaLock);
  std::memset(g_video_memory, 0xFF, kVideoMemorySize);
  // Lines are 24 apart: message 537 at y 0, 543 at y 144.
  for (int32_t n = kQuestionFirst; n <= kQuestionLast; ++n)
    msg_print_xy(-1, 24 * (n - kQuestionFirst), n, 0, kBlackIndex, 0);
  uint32_t result = 0;
  while (!result) {
    fkey_draw_bar();
    host_request_repaint();
    uint32_t code = 0;
    const uint32_t is_char = key_read(&code, 0, nullptr);
    // Skipping characters keeps one whose code is 1 or 2 from passing as YES or NO.
    if (is_char) continue;
    if (code == kCodeYes || code == KEY_F1)
      result = KEY_EXE;
    else if (code == kCodeNo || code == KEY_F6 || code == KEY_EXIT || code == KEY_QUIT)
      result = KEY_EXIT;
  }
  g_fkey_family_disable = families;
  fkey_close_level();
  fkey_restore_menus(kQuestionMenu, kQuestionMenu, saved_menu);
  g_kern_colour_request = full_colour ? 0x8010 : 0x8000;
  uint8_t c1 = 0, c2 = 0;
  disp_status_state(2, 0, &c1, &c2);
  disp_status_state(3, SBAR_BATTERY | SBAR_SHIFT, &c1, &c2);
  sbar_mark_dirty();
  disp_restore_cursor(&cursor);
  setup_set_shift_state(shift);
  return result;
}
}  // namespace

// KEY_EXE lets the caller go on, KEY_EXIT stops it.
uint32_t pyapp_check_free_space(int flag) {
  const bool exam = pyfiles_exam_store();
  // Exactly the threshold is enough; a failed storage query counts as 0 bytes free.
  if (pyport_free_space() >= (exam ? kPyFreeMainMemory : kPyFreeStorage)) return KEY_EXE;
  // Main memory offers no choice: low space refuses, silently when flag is nonzero.
  if (exam) {
    if (flag == 0) err_report(ERR_MEMORY);
    return KEY_EXIT;
  }
  return flag ? notice() : question();
}
