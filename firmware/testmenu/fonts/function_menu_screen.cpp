// Function Menu: the function-key label images, twelve a page, from the
// current label set and, beneath each, from the other built-in set.
#include <cstdio>
#include <cstdlib>

#include "firmware/input/input.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/screen/bitmap_blit.h"
#include "firmware/screen/messages/msg_labels.h"
#include "firmware/screen/messages/msg_tables.h"
#include "firmware/screen/print/cursor_print.h"
#include "firmware/screen/print/text_cursor.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/video_memory.h"
#include "firmware/testmenu/fonts/font_tests.h"

namespace {
// Draws a page of twelve consecutive labels starting at n and lets keys move n, redrawing the
// whole page after each key. Arrows step by one label or by a page through wrap, while a digit
// opens a line input that sets n directly. The second image of each cell comes from
// test_label_image, which borrows the global label set for one call and hands it back.
constexpr int32_t kLastLabel = 1500;
constexpr int kCellWidth = 64, kLabelHeight = 24;
constexpr int kInputRow = 7, kInputColumn = 7, kInputDigits = 8;

void blit_label(const uint8_t* image, int x, int y) { disp_blit_bits_area(image, x, y, kCellWidth, kLabelHeight); }

void draw_page(int32_t n) {
  disp_clear_work_area(7);
  disp_set_cursor(0, 0);
  disp_print_line("=Function Menu TEST=");
  disp_set_cursor(0, kInputRow);
  disp_print_line("Input>");
  // The current set is 0 or 1 for the built-in sets, 2 on for language files.
  const int current = g_msg_label_set;
  // Set 1 and language files are compared with set 0, and set 0 with set 1.
  const int other = current == 0 ? 1 : 0;
  uint8_t image[kMsgLabelImageBytes];
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 6; ++j) {
      // With n = 100, the third cell of the second row shows label 100 + 6 + 2 = 108.
      const int32_t label = n + 6 * i + j;
      char number[12];
      std::snprintf(number, sizeof number, "%d", label);
      int x = kCellWidth * j;
      font_print_medium(&x, 72 * i + 28, number, 0, -1, palette_colour(0), kWhite, 1, nullptr);
      msg_fkey_label(label, image);
      blit_label(image, kCellWidth * j, 72 * i + 48);
      test_label_image(other, label, image);
      blit_label(image, kCellWidth * j, 72 * i + 72);
    }
  char number[12];
  std::snprintf(number, sizeof number, "%d", n);
  disp_set_cursor(kInputColumn, kInputRow);
  disp_print_line(number);
}

int32_t wrap(int64_t n) {
  // Overshooting lands on the opposite end, not on a remainder: 1495 + 12 gives 0 and 5 - 12 gives
  // 1500.
  if (n > kLastLabel) return 0;
  if (n < 0) return kLastLabel;
  return static_cast<int32_t>(n);
}
}  // namespace

void test_label_image(int set, int32_t label, uint8_t* image) {
  const int32_t saved_set = g_msg_label_set;
  const MsgTableHeader* saved_header = g_msg_label_header;
  // msg_fkey_label takes no set argument, so the set number and its header are switched together
  // and both put back afterwards, or later labels would come from the wrong set.
  g_msg_label_set = set;
  g_msg_label_header = &kMsgLabelSetHeaders[set == 1 ? 1 : 0];
  msg_fkey_label(label, image);
  g_msg_label_set = saved_set;
  g_msg_label_header = saved_header;
}

void test_function_menu() {
  int32_t n = 0;
  for (;;) {
    draw_page(n);
    uint32_t code = 0;
    const uint32_t is_char = key_read(&code, 0, nullptr);
    if (is_char && code >= '0' && code <= '9') {
      char line[kInputDigits + 1] = {static_cast<char>(code), 0};
      if (input_read_line(kInputRow + 1, line, kInputColumn, kInputDigits, 1) != 0) return;
      // A number above kLastLabel stays until an arrow is pressed: from 2000, LEFT gives 1999,
      // which wrap turns into 0.
      n = static_cast<int32_t>(std::strtol(line, nullptr, 10));  // taken as typed
      continue;
    }
    if (is_char) continue;
    switch (code) {
      case KEY_RIGHT:
        n = wrap(static_cast<int64_t>(n) + 1);
        break;
      case KEY_LEFT:
        n = wrap(static_cast<int64_t>(n) - 1);
        break;
      case KEY_DOWN:
        n = wrap(static_cast<int64_t>(n) + 12);
        break;
      case KEY_UP:
        n = wrap(static_cast<int64_t>(n) - 12);
        break;
      case KEY_EXIT:
      case KEY_QUIT:
        return;
      default:
        break;
    }
  }
}
