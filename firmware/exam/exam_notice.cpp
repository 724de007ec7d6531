// The examination-mode notice: what a barred application, the test position
// and the screen capture show in examination mode.
#include <cstring>

#include "firmware/dialogs/popup/popup.h"
#include "firmware/dialogs/popup/popup_session.h"
#include "firmware/exam/exam.h"
#include "firmware/exam/popup_state.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/keys/key_hooks.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/screen/messages/msg_draw.h"
#include "registry/message_ids.h"

uint32_t g_exam_popup_flags = 0;

namespace {
constexpr uint32_t kNoticeKeys[] = {KEY_EXIT, KEY_AC, KEY_QUIT};

// Static in place of the stack frames that held them: a context may be
// abandoned during the key wait, and nothing may live on its stack then.
uint8_t g_notice_full[kExamNoticeFull];
uint8_t g_notice_packed[kExamNoticePacked];

void notice_with_buffer(uint8_t* buffer) {
  if (g_exam_popup_flags & EXAM_FLAG_NOTICE) return;
  g_exam_popup_flags |= EXAM_FLAG_NOTICE | EXAM_FLAG_POPUP;
  PopupStateRecord state;
  popup_state_save(&state, PS_ALL, buffer);
  popup_exam_mode(0);
  popup_state_restore(&state);
  g_exam_popup_flags &= ~(EXAM_FLAG_NOTICE | EXAM_FLAG_POPUP);
}
}  // namespace

void popup_exam_mode(uint32_t save) {
  CursorState cursor{};
  GraphCursorState graph{};
  uint32_t last_char = g_key_last_char, last_ctrl = g_key_last_ctrl;
  uint8_t key_flags = g_kern_key_flags;
  int pushed = 0;
  if (save == 1) {
    popup_save_cursor(&cursor);
    graph = g_graph_cursor;
    disp_cursor_off();
    pushed = popup_save_area(kPopupLeft, 9, kPopupRight, 129);
  }
  if (save != 1 || pushed) popup_draw_frame(kPopupLeft, 9, kPopupRight, 129);
  msg_print_popup(4, 1, 2, MSG_EXAM_MODE);
  msg_print_popup(4, 1, 4, MSG_PRESS_EXIT);
  popup_wait_keys(kNoticeKeys);
  if (save == 1) {
    if (pushed) popup_close();
    g_key_last_char = last_char;
    g_key_last_ctrl = last_ctrl;
    g_kern_key_flags = key_flags;
    g_graph_cursor = graph;
    disp_restore_cursor(&cursor);
  }
}

void popup_stack_guard_large() { notice_with_buffer(g_notice_full); }
void popup_stack_guard_small() { notice_with_buffer(g_notice_packed); }

void popup_stack_guard(uint32_t with_buffer) {
  if (!g_kern_menu_flag && with_buffer == 0) {
    popup_exam_mode(1);
    return;
  }
  // With too little stack for the buffer nothing is shown.
  int32_t free = g_exam_stack_free();
  if (g_kern_full_colour) {
    if (free > kExamNeedFull) popup_stack_guard_large();
  } else if (free > kExamNeedPacked) {
    popup_stack_guard_small();
  }
}

void exam_popup_barred() { popup_stack_guard(1); }
