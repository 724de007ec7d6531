/*
 * Shows how far a long operation has come, as a box with text above a bar. A call with current at
 * or below 0 pushes the screen area and draws the box; later calls only paint the bar over it, so
 * the opening call must come first. Each opening call pushes a level of its own, which popup_close
 * has to pop. The bar is repainted from its left end and nothing is erased, so a smaller value
 * does not shorten it.
 */
#include "firmware/dialogs/progress/progress.h"

#include "firmware/dialogs/popup/popup.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/screen/bitmap_blit.h"
#include "firmware/screen/draw_rect.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/video_memory.h"
#include "firmware/tokens/token_text.h"
#include "host/core/host_message.h"
#include "host/core/key_queue.h"
#include "registry/message_ids.h"

namespace {
constexpr int32_t kBarWidth = 252;
constexpr int32_t kRowClearEdge = 341;
constexpr uint32_t kOneMoment[3] = {MSG_ONE_MOMENT_PLEASE, MSG_ONE_MOMENT_PLEASE + 1, MSG_ONE_MOMENT_PLEASE + 2};

void put(int32_t x, int32_t y, uint16_t c) {
  if (video_in_work_area(x, y)) video_write(x, y + kWorkTop, c);
}
void rect_fill(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint16_t c) {
  for (int32_t y = y1; y <= y2; ++y)
    for (int32_t x = x1; x <= x2; ++x) put(x, y, c);
}
void outline(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint16_t c) {
  rect_fill(x1, y1, x2, y1, c);
  rect_fill(x1, y2, x2, y2, c);
  rect_fill(x1, y1, x1, y2, c);
  rect_fill(x2, y1, x2, y2, c);
}

// Clears a popup text row (size class 5) from the end of its text to x 341.
void clear_row_after(int row, int end_x) {
  // Popup row 1 lies on cursor row text_top_row; cursor rows count from 1 and are 24 pixels high,
  // hence the - 2.
  int y = 24 * (kPopupSizes[5].text_top_row + row - 2);
  if (end_x <= kRowClearEdge) disp_clear_rect(end_x, y, kRowClearEdge, y + 23);
}

void start(const char* text, int use_messages, const uint32_t* messages) {
  const PopupSize& p = kPopupSizes[5];
  // The frame is drawn only when the push succeeded; the text and the bar's frame follow in either
  // case.
  if (popup_save_area(kPopupLeft, p.top, kPopupRight, p.bottom)) popup_draw_frame(kPopupLeft, p.top, kPopupRight, p.bottom);
  g_breaks_armed |= 1;
  if (use_messages || !text) {
    // Without a caller's list the three "one moment" messages are used. A zero entry prints
    // nothing, and its row is cleared from x 36.
    const uint32_t* lines = use_messages && messages ? messages : kOneMoment;
    for (int row = 1; row <= 3; ++row) {
      int end = 36;
      if (lines[row - 1]) {
        msg_print_popup(5, 1, row, static_cast<int32_t>(lines[row - 1]));
        end = 36 + msg_text_width(static_cast<int32_t>(lines[row - 1]), 0x100);
      }
      clear_row_after(row, end);
    }
  } else {
    int end = disp_print_xy(36, 48, text, 0, -1, 0x0000, kWhite, 1);
    if (end <= kRowClearEdge) disp_clear_rect(end, 48, kRowClearEdge, 71);
  }
  popup_progress_frame();
  host_send_message(HM_REPAINT);
}
}  // namespace

void popup_progress_frame() {
  // The white fill comes first because the blue outline overwrites its border pixels. The black
  // strips on the left and top leave room for the bar, which covers x 66..317 and rows 101..115
  // when full.
  rect_fill(62, 97, 319, 117, kWhite);
  outline(61, 96, 320, 118, palette_colour(1));
  outline(62, 97, 319, 117, 0x001F);
  rect_fill(63, 98, 64, 116, 0x0000);
  rect_fill(65, 98, 318, 99, 0x0000);
  rect_fill(321, 96, 322, 120, 0x0000);
  rect_fill(61, 119, 322, 120, 0x0000);
}

void popup_progress_bar(int32_t current, int32_t total) {
  if (total <= 0) return;
  if (current > total) current = total;
  if (current < 0) current = 0;
  // Multiplied in 64 bits, since current * 252 would overflow 32 bits above about 8.5 million. 50
  // of 200 gives 63 pixels.
  int64_t width = int64_t{current} * kBarWidth / total;
  // A 2 x 15 strip whose rows alternate blue-cyan and cyan-blue.
  static const uint8_t kStrip[15] = {0x13, 0x31, 0x13, 0x31, 0x13, 0x31, 0x13, 0x31,
                                     0x13, 0x31, 0x13, 0x31, 0x13, 0x31, 0x13};
  // Strips are two pixels wide, so an odd width is rounded up: 63 draws 32 strips, x 66..129. The
  // full 252 takes 126 strips.
  for (int64_t x = 0; x < width; x += 2) {
    BitmapDesc d{static_cast<int32_t>(66 + x), 101 + kWorkTop, 0, 0, 2, 15, BITMAP_NIBBLES, kStrip, 0, 7, 255, 0, 1, 0};
    disp_blit_bitmap(&d, BLIT_VIDEO);
  }
}

void popup_progress(int32_t current, const char* text, int32_t total, int use_messages, const uint32_t* messages) {
  if (total <= 0) return;  // nothing to show a share of
  if (current > total) current = total;
  if (current <= 0) {
    start(text, use_messages, messages);
  } else {
    popup_progress_bar(current, total);
    HostRowRange rows{24, 215};
    host_send_message(HM_REPAINT_ROWS, 0, reinterpret_cast<intptr_t>(&rows));
  }
  sbar_busy_show_once();
}

void popup_progress_file(int32_t current, int32_t total, const uint16_t* path) {
  // Zero-filled so that a null path yields an empty text; being non-null, it still takes the text
  // branch of start.
  char name[64] = {};
  if (path) path_display_name(path, name, sizeof name);
  popup_progress(current, name, total, 0, nullptr);
}
