// Geometry's message box (one to seven lines of Geometry and firmware
// messages) and its wrapping of the firmware's error box. Both show the
// status word 19 while they are up and put the caller's word back.
#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/dialogs/popup/popup.h"
#include "firmware/geometry/ui/messages/geo_messages.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/shift_cursor.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/popup/popup_frame.h"
#include "firmware/screen/print/text_cursor.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/video_state.h"

namespace {
constexpr uint32_t kStatusBox = 19;
constexpr uint32_t kStatusPlain = 3;
// Seven lines have no popup class of their own: the frame reaches down to
// y 189 and the lines keep the pitch of class 6.
constexpr int32_t kSevenLineBottom = 189;

// The status word as the box found it, with its colours.
struct StatusWord {
  uint32_t word;
  uint8_t colour1, colour2;
};

StatusWord status_enter() {
  StatusWord s{};
  s.word = disp_status_state(2, 0, &s.colour1, &s.colour2);
  if (s.word != kStatusPlain && s.word != kStatusBox) {
    disp_status_state(3, kStatusBox, &s.colour1, &s.colour2);
    g_sbar_dirty = 1;
  }
  return s;
}

void status_leave(StatusWord s) {
  uint8_t c1 = s.colour1, c2 = s.colour2;
  if (disp_status_state(2, 0, &c1, &c2) != s.word) {
    disp_status_state(3, s.word, &s.colour1, &s.colour2);
    g_sbar_dirty = 1;
  }
}

bool closes(uint32_t code, uint32_t hold_arrows) {
  if (code == KEY_EXIT || code == KEY_AC || code == KEY_QUIT) return true;
  return !hold_arrows && (code == KEY_LEFT || code == KEY_RIGHT);
}

// Line i of a box of `count` lines: popup row i + 1 of its class, so that the
// first line stands on the class's first text row (4 for one line, 3 for two
// or three, 2 for four to six).
void print_line(const GeoMsgLine& line, int size, int row) {
  if (line.number < 0) return;
  if (!line.source) {
    msg_print_popup(size, 1, row, line.number);
    return;
  }
  MsgText text;
  geo_msg_text(line.number, &text);
  MsgCodePageFont font(text.code_page);
  popup_print_at(size, text.text, 1, row, 0, 0, 7);
}
}  // namespace

GeoBoxWatch geo_box_watch = nullptr;

uint32_t geo_msg_box(const GeoMsgLine* lines, int32_t count, uint32_t hold_arrows) {
  if (count < 1 || count > kGeoMsgBoxMaxLines) return KEY_EXE;
  if (geo_box_watch) geo_box_watch(0, lines, count);
  const int size = count < 7 ? count : 6;
  const int32_t top = kPopupSizes[size].top;
  const int32_t bottom = count < 7 ? kPopupSizes[size].bottom : kSevenLineBottom;

  CursorState cursor{};
  disp_save_cursor(&cursor);
  disp_cursor_off();
  const StatusWord status = status_enter();
  // A full popup stack costs the frame only; popup_close then pops whatever
  // level is on top.
  if (popup_save_area(kPopupLeft, top, kPopupRight, bottom)) popup_draw_frame(kPopupLeft, top, kPopupRight, bottom);
  for (int i = 0; i < count; ++i) print_line(lines[i], size, i + 1);

  uint32_t code = 0;
  for (;;) {
    const uint32_t is_char = key_read(&code, 0, nullptr);
    if (!is_char && closes(code, hold_arrows)) break;
  }

  if (cursor.column >= 1 && cursor.column <= kCursorColumns && cursor.row >= 1 && cursor.row <= kCursorRows) {
    disp_locate(static_cast<int>(cursor.column), static_cast<int>(cursor.row));
    if (cursor.kind_code != -1) disp_cursor_from_shift();
  }
  popup_close();
  status_leave(status);
  return code;
}

void geo_error_box(uint16_t code) {
  if (geo_box_watch) geo_box_watch(code, nullptr, 0);
  const StatusWord status = status_enter();
  err_report(code);
  status_leave(status);
}
