// The shared popups and plain screens of the message-screen test: one to
// five messages, "No Data", the paged runs, the value-input screen's labels,
// the input popup and the error box.
#include <cstring>

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/dialogs/popup/popup.h"
#include "firmware/exam/exam.h"
#include "firmware/exam/popup_state.h"
#include "firmware/input/input.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/screen/draw_rect.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/screen/popup/popup_frame.h"
#include "firmware/screen/print/cursor_print.h"
#include "firmware/screen/print/text_cursor.h"
#include "firmware/screen/video_memory.h"
#include "firmware/testmenu/msgframe/msgframe.h"
#include "registry/key_codes.h"
#include "registry/message_ids.h"

namespace {
constexpr int kRowsPerPage = 7;
constexpr int kWhiteIndex = 7;
constexpr int32_t kRowClearRight = 341;  // a blank popup row is white up to here

// Saves the area of a popup size class and draws its frame.
void open_frame(int size) {
  const PopupSize& s = kPopupSizes[size];
  if (popup_save_area(kPopupLeft, s.top, kPopupRight, s.bottom))
    popup_draw_frame(kPopupLeft, s.top, kPopupRight, s.bottom);
}
}  // namespace

int msgtest_no_data(int first, int last, int prev) {
  if (first != last && first <= prev && prev <= last) return 0;
  disp_set_cursor(0, 1);
  disp_print_field("No Data", 0, 21);
  msgtest_wait_key();
  return 1;
}

int msgtest_popup1(int32_t msg, int size) {
  if (size >= 1) {
    popup_open(size);
    msg_print_popup(size, 1, 1, msg);
    msgtest_wait_key();
    popup_close();
  } else {
    msg_print_xy(0, 0, msg, 0, 0, 0);
    msgtest_wait_key();
  }
  return 1;
}

int msgtest_popup2(int32_t msg1, int32_t msg2, int prev, int in_popup) {
  if (msg2 != 0 && msgtest_seen_pair(msg1, msg2, prev)) return 0;
  if (in_popup) {
    open_frame(2);
    msg_print_popup(2, 1, 1, msg1);
    if (msg2 != 0) msg_print_popup(2, 1, 2, msg2);
    msgtest_wait_key();
    popup_close();
  } else {
    msg_print_xy(0, 0, msg1, 0, 0, 0);
    if (msg2 != 0) msg_print_xy(0, 24, msg2, 0, 0, 0);
    msgtest_wait_key();
  }
  return 1;
}

int msgtest_popup3(int32_t msg1, int32_t msg2, int32_t msg3, int in_popup) {
  const int32_t msgs[3] = {msg1, msg2, msg3};
  if (in_popup) {
    open_frame(3);
    for (int r = 0; r < 3; ++r) msg_print_popup(3, 1, r + 1, msgs[r]);
    msgtest_wait_key();
    popup_close();
  } else {
    for (int r = 0; r < 3; ++r) msg_print_xy(0, 24 * r, msgs[r], 0, 0, 0);
    msgtest_wait_key();
  }
  return 1;
}

void msgtest_popup5(int32_t m1, int32_t m2, int32_t m3, int32_t m4, int32_t m5) {
  constexpr int32_t kTop = 9, kBottom = 153;
  constexpr int kTextX = 36;
  if (popup_save_area(kPopupLeft, kTop, kPopupRight, kBottom)) popup_draw_frame(kPopupLeft, kTop, kPopupRight, kBottom);
  const int32_t lines[5] = {m1, m2, m3, m4, m5};
  for (int i = 0; i < 5; ++i) msg_print_xy(0, 24 * (i + 1), lines[i], 0, 0, kTextX);
  msgtest_wait_key();
  popup_close();
}

int msgtest_run_pages(int count) { return count > kRowsPerPage ? (count + kRowsPerPage - 1) / kRowsPerPage : 1; }

int msgtest_show_run(int first, int last, int in_popup, int column, int prev) {
  if (first <= prev && prev <= last) return 0;
  const int count = last - first + 1;
  const int rows = count > kRowsPerPage ? kRowsPerPage : count;
  const int pages = msgtest_run_pages(count);
  // Popups go up to size class 6; longer runs are shown on the plain screen.
  const bool popup = in_popup && rows <= 6;
  if (popup) popup_open(rows);
  for (int page = 0; page < pages; ++page) {
    for (int r = 0; r < rows; ++r) {
      const int n = first + kRowsPerPage * page + r;
      if (popup) {
        if (n <= last) {
          msg_print_popup(rows, column, r + 1, n);
        } else {
          const int y = 24 * (kPopupSizes[rows].text_top_row + r - 1);
          disp_fill_rect_area(kPopupLeft + 9, y, kRowClearRight, y + 23, 1, kWhiteIndex);
        }
      } else if (n <= last) {
        msg_print_xy(0, 24 * r, n, 0, 0, 18 * column - 18);
      }
    }
    msgtest_wait_key();
    if (popup)
      popup_clear_text_area(rows);
    else
      disp_clear_work_area(kWhiteIndex);
  }
  if (popup) popup_close();
  return 1;
}

int msgtest_show_regression_formulas() {
  constexpr int kClipRight = 377;
  for (int32_t n = MSG_REGRESSION_FORMULAS; n <= MSG_REGRESSION_FORMULAS_LAST;) {
    for (int r = 0; r < kRowsPerPage && n <= MSG_REGRESSION_FORMULAS_LAST; ++r, ++n) {
      MsgText text;
      msg_get(n, &text);
      msg_draw_text_clipped(0, 24 * r, kClipRight, &text, 0, 0, -1);
    }
    msgtest_wait_key();
  }
  return 1;
}

int msgtest_value_input(const int32_t* labels, int count) {
  // The label rows alone, as a translator reads them: no value field and no
  // function-key bar. The texts carry their own ":", and a label without a
  // text in this language or English leaves its row white like a 0.
  disp_clear_work_area(kWhiteIndex);
  for (int row = 0; row < count && row < kCursorRows; ++row)
    if (labels[row] != 0) msg_print_xy(kCursorColumns, kCellHeight * row, labels[row], 0, 0, 0);
  msgtest_wait_key();
  return 1;
}

int msgtest_input_popup(int32_t msg1, int32_t msg2, const char* prompt) {
  // The input line sits in popup row 3, from the popup's first column on.
  constexpr int kSize = 3, kFieldColumn = 2, kFieldY = 96;
  constexpr int kExpressionField = 2;
  static char line[kExprBufferSize];
  static PopupStateRecord flags;  // the three key flags, given back after
  popup_state_save(&flags, PS_KEY_FLAGS, nullptr);
  open_frame(kSize);
  msg_print_popup(kSize, 1, 1, msg1);
  if (msg2 != 0) msg_print_popup(kSize, 1, 2, msg2);
  std::memset(line, 0, sizeof line);
  uint8_t value[24] = {};
  unsigned key = KEY_AC;  // no first key: the field starts empty
  input_edit_expression(prompt, &key, line, 0, kFieldColumn, kFieldY, value, kExpressionField, nullptr, 0);
  popup_close();
  popup_state_restore(&flags);
  return 1;
}

int msgtest_error_box(int code, int first, int prev) {
  constexpr int kStackCheck = 95;
  if (first <= prev && prev <= first + 2) return 0;
  if (code == kStackCheck)
    popup_stack_guard(0);
  else
    err_show_box(static_cast<uint32_t>(code), 1);
  return 1;
}
