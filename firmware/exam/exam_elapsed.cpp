// The elapsed time since the examination began, from ALPHA+(-).
#include <cstdio>

#include "firmware/dialogs/popup/popup.h"
#include "firmware/exam/exam.h"
#include "firmware/exam/popup_state.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/video_memory.h"
#include "host/core/host_message.h"
#include "host/core/host_settings.h"
#include "host/core/key_queue.h"
#include "platform/clock.h"
#include "registry/message_ids.h"

namespace {
constexpr int64_t kShownLimit = 12 * 3600;
constexpr int kRedraws = 4;
// Row 2, column 5 of a size-4 popup and the inner edge of its text.
constexpr int kTimeX = 36 + 4 * 18, kTimeY = 48, kTextRight = 341;

// Static in place of the stack frames that held them (see exam_notice.cpp).
uint8_t g_elapsed_full[kExamNoticeFull];
uint8_t g_elapsed_packed[kExamNoticePacked];

void clear_time_row() {
  for (int y = kTimeY; y < kTimeY + 24; ++y)
    for (int x = kTimeX; x <= kTextRight; ++x) video_write(x, y + kWorkTop, kWhite);
}

// The icon reaches the window, not the screen memory, as before a key wait.
void flash_exam_icon() {
  if (!g_video_memory) return;
  uint16_t saved[22][16];
  for (int y = 0; y < 22; ++y)
    for (int x = 0; x < 16; ++x) saved[y][x] = video_read(343 + x, y);
  sbar_draw_exam_icon();
  host_send_message(HM_REPAINT);
  for (int y = 0; y < 22; ++y)
    for (int x = 0; x < 16; ++x) video_write(343 + x, y, saved[y][x]);
}
}  // namespace

void exam_elapsed_text(int64_t t, char* out, bool* more) {
  if (t < 0) t = 0;
  *more = t >= kShownLimit;
  if (*more) t = kShownLimit - 1;
  std::snprintf(out, 16, "%d:%02d:%02d", static_cast<int>(t / 3600), static_cast<int>(t / 60 % 60),
                static_cast<int>(t % 60));
}

void exam_elapsed_popup(uint8_t* buffer) {
  if (fkey_lock_get() || (g_exam_popup_flags & EXAM_FLAG_POPUP)) return;
  g_exam_popup_flags |= EXAM_FLAG_POPUP;
  PopupStateRecord state;
  popup_state_save(&state, PS_ALL, buffer);
  popup_draw_frame(kPopupLeft, 9, kPopupRight, 129);
  msg_print_popup(4, 1, 1, MSG_ELAPSED);
  msg_print_popup(4, 1, 4, MSG_PRESS_EXIT);
  int64_t last = -1;
  for (int redraws = 0; redraws < kRedraws;) {
    int64_t t = plat_time_now() - host_exam_start_time.load();
    if (t != last) {
      last = t;
      ++redraws;
      char text[16];
      bool more = false;
      exam_elapsed_text(t, text, &more);
      clear_time_row();
      popup_print_at(4, text, 5, 2, 0, 0, 7);
      if (more) msg_print_popup(4, 1, 3, MSG_OR_MORE);
      flash_exam_icon();
    }
    std::vector<KeyEvent> events = key_queue_snapshot();
    if (!events.empty()) {
      key_flush();
      const KeyEvent& e = events.back();
      if ((e.column == 4 && e.row == 8) || (e.column == 1 && e.row == 1)) break;
    }
    if (redraws < kRedraws) plat_sleep_ms(10);
  }
  key_flush();
  popup_state_restore(&state);
  g_exam_popup_flags &= ~EXAM_FLAG_POPUP;
}

// The twins that reserve the buffer by the colour depth.
void exam_elapsed_popup_hook() {
  if (g_kern_full_colour)
    exam_elapsed_popup(g_elapsed_full);
  else
    exam_elapsed_popup(g_elapsed_packed);
}
