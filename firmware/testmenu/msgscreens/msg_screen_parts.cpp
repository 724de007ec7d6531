// Screens that several builders of the message-screen test share.
#include "firmware/testmenu/msgscreens/msg_screen_parts.h"

#include <cstdio>

#include "firmware/dialogs/msgbox/msgbox.h"
#include "firmware/dialogs/popup/popup.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/sysapp/sysapp.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/screen/popup/popup_frame.h"
#include "firmware/screen/print/cursor_print.h"
#include "firmware/screen/print/text_cursor.h"
#include "firmware/screen/video_memory.h"
#include "firmware/statapp/form/stat_form.h"
#include "firmware/testmenu/msgframe/msgframe.h"

namespace {
constexpr int kLastColumn = 21;
constexpr int kWhiteIndex = 7;
}  // namespace

void msgtest_field(int column, int row, const char* text) {
  disp_set_cursor(column - 1, row - 1);
  disp_print_field(text, 0, kLastColumn);
}

int msgtest_battery_frame(int) {
  constexpr uint16_t kPopupLock = 0x8000;
  constexpr int kTextX = 36;
  popup_draw_size_frame(5);
  const int32_t lines[5] = {498, 499, 500, 39, 10};
  for (int i = 0; i < 5; ++i) msg_print_xy(0, 24 * (i + 1), lines[i], 0, 0, kTextX);
  fkey_lock_clear(kPopupLock);
  msgtest_wait_key();
  return 1;
}

void msgtest_catalog_list(const int32_t* items, int count) {
  constexpr int32_t kTitle = 731;
  constexpr int kPageRows = 5;
  msg_print_xy(kLastColumn, 0, kTitle, 0, 0, 0);
  for (int first = 0; first < count || first == 0; first += kPageRows) {
    if (first > 0) disp_clear_work_area(kWhiteIndex);
    for (int i = first; i < count && i < first + kPageRows; ++i) {
      char number[16];
      std::snprintf(number, sizeof number, "%d:", i + 1);
      const int row = i - first + 2;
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

int msgtest_y_row(int id) {
  msg_print_xy(kLastColumn, 0, id, 0, 0, 0);
  msgtest_field(13, 1, ":");
  msgtest_field(14, 1, "Y=");
  msgtest_wait_key();
  return 1;
}

void msgtest_popup_until_exit(int size, const int32_t* msgs, const int* rows, int count) {
  popup_open(size);
  for (int i = 0; i < count; ++i) msg_print_popup(size, 1, rows[i], msgs[i]);
  sysapp_wait_exit();
  popup_close();
}

void msgtest_joined_row(int32_t a, int32_t b, int row) {
  MsgText text, second, colon{0, ":"};
  msg_get(a, &text);
  msg_get(b, &second);
  msg_text_cat(&text, &colon);
  msg_text_cat(&text, &second);
  msg_draw_text_clipped(0, 24 * (row - 1), 18 * kLastColumn - 1, &text, 0, 0, -1);
}
