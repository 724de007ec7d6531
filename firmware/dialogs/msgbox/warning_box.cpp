// The warning box (popup_generic) and its users.
#include "firmware/dialogs/msgbox/msg_line.h"
#include "firmware/dialogs/msgbox/msgbox.h"
#include "firmware/dialogs/popup/popup_session.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/screen/draw_rect.h"
#include "firmware/screen/print/draw_mode.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/video_memory.h"
#include "registry/message_ids.h"

namespace {
struct WarningSize {
  int32_t top, bottom;
};
// Size classes 3, 4 and 5; x is always 11..372.
constexpr WarningSize kWarningSizes[3] = {{38, 154}, {13, 153}, {13, 177}};
constexpr int32_t kLeft = 11, kRight = 372, kTextX = 21, kTextLimit = 359;

void put(int32_t x, int32_t y, uint16_t c) {
  // Points outside the work area are dropped, and kWorkTop turns the work-area row into a screen
  // row.
  if (video_in_work_area(x, y)) video_write(x, y + kWorkTop, c);
}
void hline(int32_t x1, int32_t x2, int32_t y, uint16_t c) {
  for (int32_t x = x1; x <= x2; ++x) put(x, y, c);
}
void vline(int32_t x, int32_t y1, int32_t y2, uint16_t c) {
  for (int32_t y = y1; y <= y2; ++y) put(x, y, c);
}
// The fill stops one pixel short of every side, so the four edge lines drawn afterwards supply the
// border.
void box(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint16_t inside, uint16_t edge) {
  for (int32_t y = y1 + 1; y < y2; ++y) hline(x1 + 1, x2 - 1, y, inside);
  hline(x1, x2, y1, edge);
  hline(x1, x2, y2, edge);
  vline(x1, y1, y2, edge);
  vline(x2, y1, y2, edge);
}
constexpr uint16_t kBlack = 0x0000, kRed = 0xF800;
}  // namespace

// Painted from back to front, so the order counts: outer edge, red fill, white panel with its
// black border, then the white and black lines that overlap that border. For top 13 and bottom 153
// the panel spans rows 43..146.
void popup_warning_frame(int32_t x1, int32_t top, int32_t x2, int32_t bottom) {
  (void)x1, (void)x2;  // always 11..372
  hline(kLeft, kRight, top, kBlack);
  hline(kLeft, kRight, bottom, kBlack);
  vline(kLeft, top, bottom, kBlack);
  vline(kRight, top, bottom, kBlack);
  hline(12, 371, top + 1, kWhite);
  vline(12, top + 1, bottom - 1, kWhite);
  hline(13, 371, bottom - 1, kBlack);
  vline(371, top + 2, bottom - 1, kBlack);
  for (int32_t y = top + 2; y <= bottom - 2; ++y) hline(13, 370, y, kRed);
  box(17, top + 30, 365, bottom - 7, kWhite, kBlack);
  hline(17, 366, bottom - 6, kWhite);
  vline(366, top + 30, bottom - 6, kWhite);
  hline(18, 365, top + 31, kBlack);
  vline(17, top + 30, bottom - 7, kBlack);
  msg_line_print(MSG_WARNING_TITLE, kLeft, top + 5, DRAW_TRANSPARENT, -1, kWhite, kWhite);
}

// Shows size - 1 text lines and a prompt, then waits. `numbers` or `texts` must hold at least size
// - 1 entries; a null or zero entry leaves its row blank. Returns 1 only for KEY_F1 at the yes/no
// prompt; a bad size and the press-exit form both give 0.
int popup_generic(const uint32_t* numbers, int size, int use_numbers, int press_exit, const char* const* texts) {
  if (size < 3 || size > 5) return 0;
  const WarningSize& w = kWarningSizes[size - 3];
  PopupSession s;
  popup_session_begin(&s, POPUP_SAVE_BOTH, kLeft, w.top, kRight, w.bottom, 1, popup_warning_frame);
  for (int i = 0; i < size - 1; ++i) {
    // Size 5 has top 13, so its lines stand at 48, 72, 96 and 120; the prompt follows at 13 + 120
    // + 11 = 144, one 24-pixel row further down.
    int32_t y = w.top + 35 + 24 * i;
    if (use_numbers) {
      if (numbers && numbers[i]) msg_line_print(numbers[i], kTextX, y, 0, kTextLimit, 0x0000, kWhite);
    } else if (texts && texts[i]) {
      int end = disp_print_xy(kTextX, y, texts[i], 0, -1, 0x0000, kWhite, 1);
      // Blanks the rest of the row up to x 359, never starting left of the text column. Text that
      // already ended beyond the limit needs no clearing.
      if (end <= kTextLimit) disp_clear_rect(end < kTextX ? kTextX : end, y, kTextLimit, y + 23);
    }
  }
  msg_line_print(press_exit ? MSG_PRESS_EXIT : MSG_YES_NO_PROMPT, kTextX, w.top + size * 24 + 11, 0, kTextLimit, 0x0000,
                 kWhite);
  int result = 0;
  if (press_exit) {
    popup_wait_keys(kClosingKeys);
  } else {
    result = popup_wait_keys(kYesNoKeys) == KEY_F1 ? 1 : 0;
  }
  popup_session_end(&s);
  return result;
}

int popup_message_numbers(uint32_t m1, uint32_t m2, uint32_t m3, uint32_t m4) {
  const uint32_t lines[4] = {m1, m2, m3, m4};
  return popup_generic(lines, 4, 1, 1, nullptr);
}

// `size` decides how many of the four numbers are shown: size 3 takes the first two, size 5 takes
// all four.
int popup_question_numbers(uint32_t m1, uint32_t m2, uint32_t m3, uint32_t m4, int size) {
  const uint32_t lines[4] = {m1, m2, m3, m4};
  return popup_generic(lines, size, 1, 0, nullptr);
}
