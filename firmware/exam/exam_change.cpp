// Entering examination mode: the two prompts at start-up, the main-memory
// reset, "Entering Examination Mode" and the restart request to the host.
#include <cstring>

#include "firmware/dialogs/popup/popup.h"
#include "firmware/dialogs/popup/popup_session.h"
#include "firmware/exam/exam.h"
#include "firmware/exam/popup_area.h"
#include "firmware/exam/popup_state.h"
#include "firmware/input/input.h"
#include "firmware/kernel/boot/kernel.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/keys/break_arm.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/storage/vars/vars.h"
#include "host/core/host_message.h"
#include "host/core/host_screen.h"
#include "host/core/host_settings.h"
#include "host/core/key_queue.h"
#include "platform/clock.h"
#include "registry/message_ids.h"

int32_t (*g_exam_stack_free)() = kern_stack_free;
void (*g_exam_catalog_clear_exam_list)() = nullptr;

namespace {
constexpr uint32_t kPromptKeys[] = {KEY_F1, KEY_EXIT, KEY_F6, KEY_QUIT};
constexpr uint32_t kConfirmKeys[] = {KEY_F2, KEY_EXIT, KEY_F6, KEY_QUIT};
// EXIT's place in the key matrix.
constexpr int32_t kExitColumn = 4, kExitRow = 8;
constexpr int kEnteringSeconds = 10;

// Static in place of the boot frame's reserved buffers (see exam_notice.cpp).
uint8_t g_change_full[kExamChangeFull];
uint8_t g_change_packed[kExamChangePacked];

void set_step(uint32_t step) {
  g_exam_popup_flags = (g_exam_popup_flags & ~EXAM_FLAG_STEP_MASK) | (step << EXAM_FLAG_STEP_SHIFT);
}

void print_rows(int size, const int32_t* messages, int count) {
  for (int i = 0; i < count; ++i)
    if (messages[i]) msg_print_popup(size, 1, i + 1, messages[i]);  // 0: a blank row
}
}  // namespace

ExamSaveChoice exam_save_choice(int32_t stack_free, uint8_t full_colour, uint16_t fkey_lock) {
  int32_t room = full_colour ? kExamStartFull : kExamStartPacked;
  if (stack_free > room)
    return {1, full_colour, full_colour ? kExamChangeFull : kExamChangePacked, 0, false};
  if (stack_free > kExamStartPush && fkey_lock == 0) return {1, full_colour, 0, 0, false};
  return {0, 1, 0, 1, true};
}

void exam_start() {
  uint32_t state = host_exam_state.load();
  if (state == EXAM_ON) {
    // The cold defaults of a start in examination mode: the clock starts now.
    host_exam_start_time = plat_time_now();
    return;
  }
  if (state != EXAM_ENTERING) return;
  ExamSaveChoice c = exam_save_choice(g_exam_stack_free(), g_kern_full_colour, fkey_lock_get());
  uint8_t* buffer = nullptr;
  if (c.kernel_screen)
    buffer = g_kern_screen_buffer;
  else if (c.buffer)
    buffer = c.full ? g_change_full : g_change_packed;
  exam_change(c.full, c.mode, buffer, c.force);
}

uint32_t exam_enter_prompt() {
  popup_draw_frame(kPopupLeft, 9, kPopupRight, 153);
  static const int32_t kRows[5] = {MSG_EXAM_ENTER, MSG_EXAM_ENTER + 1, 0, MSG_YES, MSG_NO};
  print_rows(5, kRows, 5);
  host_request_repaint();
  return popup_wait_keys(kPromptKeys) == KEY_F1 ? 1 : 0;
}

uint32_t exam_enter_confirm() {
  popup_draw_frame(kPopupLeft, 9, kPopupRight, 177);
  static const int32_t kRows[6] = {MSG_EXAM_HOW_TO_EXIT,     MSG_EXAM_HOW_TO_EXIT + 1, MSG_EXAM_HOW_TO_EXIT + 2,
                                   MSG_EXAM_HOW_TO_EXIT + 3, MSG_EXAM_HOW_TO_EXIT + 4, MSG_EXAM_HOW_TO_EXIT_LAST};
  print_rows(6, kRows, 6);
  host_request_repaint();
  return popup_wait_keys(kConfirmKeys) == KEY_F2 ? 1 : 0;
}

void exam_done_popup() {
  popup_draw_frame(kPopupLeft, 9, kPopupRight, 129);
  static const int32_t kRows[4] = {MSG_EXAM_ENTERING, MSG_EXAM_ENTERING_LAST, 0, MSG_PRESS_EXIT};
  print_rows(4, kRows, 4);
  host_request_repaint();
  // The key queue is read here directly: nothing reaches an application, and
  // the sleeps move the virtual clock so that a headless run goes on.
  int64_t last = plat_time_now();
  int changes = 0;
  while (changes < kEnteringSeconds) {
    std::vector<KeyEvent> events = key_queue_snapshot();
    if (!events.empty()) {
      key_flush();
      if (events.back().column == kExitColumn && events.back().row == kExitRow) break;
    }
    plat_sleep_ms(10);
    int64_t now = plat_time_now();
    if (now != last) {
      ++changes;
      last = now;
    }
  }
}

uint32_t exam_change(uint8_t full, uint32_t mode, uint8_t* buffer, uint32_t force) {
  // A forced restart after a refusal would start the entry all over again;
  // only the confirmed entry restarts.
  (void)force;
  if (g_exam_popup_flags & EXAM_FLAG_CHANGE) return 0;
  g_exam_popup_flags |= EXAM_FLAG_CHANGE | EXAM_FLAG_POPUP;
  PopupStateRecord state;
  popup_state_save(&state, PS_ALL & ~PS_SCREEN, nullptr);
  popup_area_save(mode, full, buffer);
  bool restart = false;
  set_step(EXAM_STEP_PROMPT);
  if (exam_enter_prompt()) {
    popup_area_restore(mode, full, buffer);
    host_request_repaint();
    set_step(EXAM_STEP_CONFIRM);
    if (exam_enter_confirm()) {
      sbar_busy_show();
      break_arm();
      var_reset_all();
      host_exam_state = EXAM_ENTERING;
      popup_area_restore(mode, full, buffer);
      host_request_repaint();
      set_step(EXAM_STEP_ENTERED);
      exam_done_popup();
      restart = true;
    }
  }
  if (!restart) host_exam_state = EXAM_NORMAL;
  popup_area_restore(mode, full, buffer);
  if (mode == 1 && !buffer) popup_close();
  popup_state_restore(&state);
  host_request_repaint();
  g_exam_popup_flags &= ~(EXAM_FLAG_CHANGE | EXAM_FLAG_POPUP | EXAM_FLAG_STEP_MASK);
  if (!restart) return 0;
  // The host starts the new instance in examination mode and closes this one.
  host_send_message(HM_EXAM_RESTART);
  if (g_exam_catalog_clear_exam_list) g_exam_catalog_clear_exam_list();
  return 1;
}
