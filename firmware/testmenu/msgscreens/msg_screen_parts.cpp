// Screens that several builders of the message-screen test share.
#include "firmware/testmenu/msgscreens/msg_screen_parts.h"
#include "firmware/picture/numberboxes/number_boxes.h"

#include <cstdio>

#include "firmware/dialogs/msgbox/msgbox.h"
#include "firmware/dialogs/popup/popup.h"
#include "firmware/dialogs/progress/progress.h"
#include "firmware/graph/screen/graph_screen.h"
#include "firmware/graph/sketch/graph_sketch.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/screen/popup/popup_frame.h"
#include "firmware/screen/print/cursor_print.h"
#include "firmware/screen/print/text_cursor.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/video_memory.h"
#include "firmware/statapp/form/stat_form.h"
#include "firmware/system_screens/sysapp/sysapp.h"
#include "firmware/testmenu/msgframe/msgframe.h"
#include "registry/message_ids.h"

namespace {
constexpr int kLastColumn = 21;
constexpr int kWhiteIndex = 7;
}  // namespace

// The padding overwrites the rest of the row, so fields and messages that share a row must be
// drawn from left to right.
void msgtest_field(int column, int row, const char* text) {
  disp_set_cursor(column - 1, row - 1);
  disp_print_field(text, 0, kLastColumn);
}

// The unused number gives the function the signature of MsgCase::call. Five rows start at y 24,
// 48, 72, 96 and 120, two text cells from the left edge.
int msgtest_battery_frame(int) {
  constexpr uint16_t kPopupLock = 0x8000;
  constexpr int kTextX = 36;
  popup_draw_size_frame(5);
  const int32_t lines[5] = {MSG_NO_TEXT_498, MSG_NO_TEXT_498 + 1, MSG_NO_TEXT_498 + 2, MSG_MAIN_MEMORY_CLEARED + 3,
                            MSG_PRESS_MENU_KEY};
  for (int i = 0; i < 5; ++i) msg_print_xy(0, 24 * (i + 1), lines[i], 0, 0, kTextX);
  fkey_lock_clear(kPopupLock);
  msgtest_wait_key();
  return 1;
}

// Seven items give a page with 1: to 5: in rows 2 to 6, then a page with 6: and 7: in rows 2 and
// 3. Each page waits for its own key, the last one included.
void msgtest_catalog_list(const int32_t* items, int count) {
  constexpr int kPageRows = 5;
  msg_print_xy(kLastColumn, 0, MSG_SELECT_CATEGORY, 0, 0, 0);
  // The second condition lets an empty list still show its heading and wait for one key.
  for (int first = 0; first < count || first == 0; first += kPageRows) {
    // Without this a short last page would keep rows of the page before it.
    if (first > 0) disp_clear_work_area(kWhiteIndex);
    for (int i = first; i < count && i < first + kPageRows; ++i) {
      char number[16];
      std::snprintf(number, sizeof number, "%d:", i + 1);
      const int row = i - first + 2;
      // The number goes first because its padding runs to column 21 and would wipe out the item's
      // text, which starts at x 36, the third column.
      msgtest_field(1, row, number);
      msg_print_xy(kLastColumn, 24 * (row - 1), items[i], 0, 0, 36);
    }
    msgtest_wait_key();
  }
}

int msgtest_command_title(uint32_t code) {
  stat_form_draw_title(code);
  msgtest_wait_key();
  return 1;
}

int msgtest_picture_number(int) {
  popup_picture_number();
  return 1;
}

// The colon's padding covers column 14, so "Y=" has to follow it.
int msgtest_y_row(int id) {
  msg_print_xy(kLastColumn, 0, id, 0, 0, 0);
  msgtest_field(13, 1, ":");
  msgtest_field(14, 1, "Y=");
  msgtest_wait_key();
  return 1;
}

// msgs and rows are parallel arrays of at least count entries. The popup stays until
// sysapp_wait_exit returns, instead of closing at the first key read by msgtest_wait_key.
void msgtest_popup_until_exit(int size, const int32_t* msgs, const int* rows, int count) {
  popup_open(size);
  for (int i = 0; i < count; ++i) msg_print_popup(size, 1, rows[i], msgs[i]);
  sysapp_wait_exit();
  popup_close();
}

// Joins the texts in memory before drawing, so the second follows the first directly whatever its
// length, and one clip at x 377, the last pixel of column 21, covers the whole row.
void msgtest_joined_row(int32_t a, int32_t b, int row) {
  MsgText text, second, colon{0, ":"};
  msg_get(a, &text);
  msg_get(b, &second);
  msg_text_cat(&text, &colon);
  msg_text_cat(&text, &second);
  msg_draw_text_clipped(0, 24 * (row - 1), 18 * kLastColumn - 1, &text, 0, 0, -1);
}

int msgtest_label_field(int row, int32_t msg, const char* text) {
  const int end = msg_print_xy(0, 24 * (row - 1), msg, 0, 0, 0);
  // Rounds the pixel where the message ended up to a whole cell, then makes it 1-based. An end of
  // 54 gives column 4, which starts exactly at x 54; an end of 55 gives column 5, at x 72.
  const int column = (end + 17) / 18 + 1;
  msgtest_field(column, row, text);
  return column;
}

// The area is saved before the frame is drawn over it and popup_close ends the popup, so both
// calls must use the same rectangle. The rows at y 48 and 72 lie inside it.
int msgtest_framed_rows(int32_t row1, int32_t row2) {
  constexpr int kTextX = 36;
  popup_save_area(27, 33, 357, 105);
  popup_draw_frame(27, 33, 357, 105);
  if (row1) msg_print_xy(0, 48, row1, 0, 0, kTextX);
  if (row2) msg_print_xy(0, 72, row2, 0, 0, kTextX);
  msgtest_wait_key();
  popup_close();
  return 1;
}

// The columns of "X" and ":1" depend on the width of their labels in the current language, so the
// two need not line up.
int msgtest_fill_variable_screen() {
  disp_clear_work_area(kWhiteIndex);
  msg_print_xy(kLastColumn, 0, MSG_STORE_IN_LIST_MEMORY, 0, 0, 0);
  msgtest_label_field(2, MSG_NO_TEXT_1620, "X");
  msgtest_label_field(3, MSG_LIST_1_26, ":1");
  msgtest_wait_key();
  return 1;
}

int msgtest_file_details(int) {
  constexpr int kBand = 0x20;
  // The end of the label is used directly as the x of ":123", without rounding to a cell as
  // msgtest_label_field does. The value therefore follows the label closely.
  const int end = msg_print_xy(0, 72, MSG_SIZE, kBand, 0, 18);
  disp_print_xy_transparent(end, 72, ":123", 0);
  msg_print_xy(0, 144, MSG_PROVIDED, kBand, 0, 18);
  msgtest_wait_key();
  return 1;
}

int msgtest_graph_title(uint32_t command) {
  static const GraphScreen kScreen{};
  gscr_show_command_title(command, &kScreen);
  msgtest_wait_key();
  return 1;
}

// Only the low 8 bits of background reach the status bar.
int msgtest_status_title(int32_t msg, int background, int clear) {
  if (clear) sbar_clear_title(1);
  sbar_set_title_message(static_cast<uint32_t>(msg), static_cast<uint8_t>(background));
  msgtest_wait_key();
  return 1;
}

// Three limits apply: count, size - 1 and the four slots of the array. A count of 5 with size 4
// fills three slots and leaves the fourth at 0, while size 6 fills all four.
int msgtest_message_box(int32_t first, int count, int size) {
  uint32_t numbers[4] = {};
  for (int i = 0; i < count && i < size - 1 && i < 4; ++i) numbers[i] = static_cast<uint32_t>(first + i);
  popup_generic(numbers, size, 1, 1, nullptr);
  return 1;
}

int msgtest_progress(int32_t line1, int32_t line2) {
  const uint32_t lines[3] = {static_cast<uint32_t>(line1), static_cast<uint32_t>(line2), 0};  // three rows
  popup_progress(0, nullptr, 1, 1, lines);
  msgtest_wait_key();
  popup_close();
  return 1;
}

// Adds the key wait and the result 1 that a screen function without them needs to serve as a
// builder's screen. draw must not be null.
int msgtest_drawn(void (*draw)()) {
  draw();
  msgtest_wait_key();
  return 1;
}

int msgtest_power_screen(int row) {
  sysapp_power_screen(static_cast<uint32_t>(row));
  msgtest_wait_key();
  return 1;
}

// kChoices and kKeys are matched by index, so a change of order must be made in both. The right
// edge 341 leaves 17 cells of 18 pixels from x 36.
int msgtest_connection_choices(int) {
  constexpr int kSize = 6;
  constexpr int32_t kRowRight = 341;
  static constexpr int32_t kChoices[4] = {MSG_NO_TEXT_1871, MSG_NO_TEXT_1871 + 1, MSG_NO_TEXT_2174, MSG_NO_TEXT_1873};
  static constexpr const char* kKeys[4] = {":[F1]", ":[F2]", ":[F3]", ":[F4]"};
  popup_open(kSize);
  msg_print_popup(kSize, 1, 1, MSG_SELECT);
  msg_print_popup(kSize, 1, 2, MSG_NO_TEXT_815);
  for (int i = 0; i < 4; ++i) {
    MsgText text, key{0, {}};
    msg_get(kChoices[i], &text);
    // The copy leaves out the terminator; the zeroed text of key already supplies it.
    for (int k = 0; kKeys[i][k]; ++k) key.text[k] = kKeys[i][k];
    msg_text_cat(&text, &key);
    // The choices follow the two heading rows: index 0 is drawn at y 72 and index 3 at y 144.
    msg_draw_text_clipped(36, 24 * (i + 3), kRowRight, &text, 0, 0, -1);
  }
  msgtest_wait_key();
  popup_close();
  return 1;
}
