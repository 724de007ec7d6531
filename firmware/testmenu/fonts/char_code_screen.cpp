// Character Code: every page of the large font in two halves of eight rows,
// in the colours and drawing modes the keys choose.
#include "firmware/kernel/keys/key_read.h"
#include "firmware/screen/print/cursor_print.h"
#include "firmware/screen/print/text_cursor.h"
#include "firmware/screen/video_memory.h"
#include "firmware/testmenu/fonts/font_tests.h"

namespace {
constexpr int kWhiteStep = 7;
constexpr int kLabelColumn = 17;

struct Look {
  int fg = 0, bg = kWhiteStep, mode = 0;
};

void draw_half(uint8_t lead, int half, const Look& look) {
  disp_clear_work_area(7);
  const int mode = kTestLargeModes[look.mode];
  const int fg = kTestColourOrder[look.fg], bg = kTestColourOrder[look.bg];
  for (int column = 0; column < 16; ++column)
    for (int row = 0; row < 8; ++row) {
      const uint8_t low = static_cast<uint8_t>(column * 16 + half * 8 + row);
      if (test_low_byte_skipped(low)) continue;
      // A byte after a lead byte may be 0 and still belongs to its code.
      const char text[3] = {static_cast<char>(lead ? lead : low), static_cast<char>(lead ? low : 0), 0};
      disp_set_cursor(column, row);
      disp_print_at_cursor(text, mode, fg, bg);
    }
  char label[5];
  test_page_label(lead, label);
  disp_set_cursor(kLabelColumn, 1);
  disp_print_at_cursor(label, 0, 0, 7);
}

// Applies a look key; false for any other key.
bool change_look(uint32_t is_char, uint32_t code, Look* look) {
  if (is_char) {
    if (code != '1' && code != '2') return false;
    look->mode = test_step(look->mode, code == '1' ? 1 : -1, 4);
    return true;
  }
  switch (code) {
    case KEY_UP:
      look->fg = test_step(look->fg, 1, kTestColourCount);
      return true;
    case KEY_DOWN:
      look->fg = test_step(look->fg, -1, kTestColourCount);
      return true;
    case KEY_LEFT:
      look->bg = test_step(look->bg, 1, kTestColourCount);
      return true;
    case KEY_RIGHT:
      look->bg = test_step(look->bg, -1, kTestColourCount);
      return true;
    default:
      return false;
  }
}
}  // namespace

void test_character_code() {
  Look look;
  for (uint8_t lead : kTestPageLeads) {
    int half = 0;
    while (half < 2) {
      draw_half(lead, half, look);
      uint32_t code = 0;
      const uint32_t is_char = key_read(&code, 0, nullptr);
      if (change_look(is_char, code, &look)) {
        half = 0;  // the page again from its first half
        continue;
      }
      disp_clear_work_area(7);
      ++half;
    }
  }
}
