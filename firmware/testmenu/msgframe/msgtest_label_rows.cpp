// The label rows of the message-screen test: a SETUP item as rows of its
// label, a colon and one option each.
#include <cstring>

#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/screen/print/cursor_print.h"
#include "firmware/screen/print/text_cursor.h"
#include "firmware/testmenu/msgframe/msgframe.h"
#include "registry/message_ids.h"

namespace {
// Text columns are 18 wide, so column 12 starts at x 216: a label clipped at 215 ends just before
// its colon. In the same way the value starts at column 13 (x 234) and is clipped at 359, just
// before the mark's column 20 at x 360.
constexpr int kLabelRight = 215;
constexpr int kColonColumn = 12;  // text columns counted from 0
constexpr int kValueX = 234;
constexpr int kValueRight = 359;
constexpr int kMarkColumn = 20;
constexpr int kMaxRows = 8;

void draw_label(int32_t label, int row) {
  MsgText text;
  msg_get(label, &text);
  msg_draw_text_clipped(0, 24 * row, kLabelRight, &text, 0, 0, -1);
  disp_set_cursor(kColonColumn, row);
  disp_print_str(":", 0);
}

// The blank at column 20 in the colours of a selected row's mark.
void draw_mark(int row) {
  disp_set_cursor(kMarkColumn, row);
  disp_print_line_colours(" ", 5, 7);
}

void draw_row(int32_t label, int32_t value, int row, int suffix_flag, int number_flag) {
  draw_label(label, row);
  MsgText text;
  msg_get(value, &text);
  // The number goes on before the suffix, so with both flags set the suffix closes the text.
  if (number_flag) msg_text_append_number(1, &text);
  if (suffix_flag) {
    MsgText suffix;
    msg_get(MSG_LABEL_SUFFIX, &suffix);
    msg_text_cat(&text, &suffix);
  }
  msg_draw_text_clipped(kValueX, 24 * row, kValueRight, &text, 0, 0, -1);
  draw_mark(row);
}
}  // namespace

int msgtest_label_rows(int32_t label, int32_t first_value, int32_t last_value, int suffix_flag, int number_flag,
                       int prev) {
  // The label counts as part of the group only when its values follow it directly. With label 100
  // and values 101 to 103, a prev of 100 skips the screen; with values 110 to 112 it does not.
  const int32_t group_first = first_value == label + 1 ? label : first_value;
  if (msgtest_seen_range(group_first, last_value, prev)) return 0;
  // Values past the eighth are not drawn, though the group test above still covers them up to
  // last_value.
  for (int32_t v = first_value; v <= last_value && v - first_value < kMaxRows; ++v)
    draw_row(label, v, v - first_value, suffix_flag, number_flag);
  msgtest_wait_key();
  return 1;
}

// Unlike msgtest_label_rows, this draws whatever number came before and does no status reset,
// which there comes with the group test.
int msgtest_label_row(int32_t label, int32_t value) {
  draw_row(label, value, 0, 0, 0);
  msgtest_wait_key();
  return 1;
}

int msgtest_plot_type_row() {
  // The casts are needed because braces refuse to narrow 0xE5 and 0xA5 where plain char is signed.
  static const char kPlotMark[] = {static_cast<char>(0xE5), static_cast<char>(0xA5), 0};
  draw_label(MSG_PLOT_TYPE, 0);
  disp_set_cursor(kColonColumn + 1, 0);
  disp_print_field(kPlotMark, 0, kMarkColumn);
  draw_mark(0);
  msgtest_wait_key();
  return 1;
}

int msgtest_label_on(int32_t label) { return msgtest_label_row(label, MSG_ON); }
