// GB Code and SJIS Code: the double-byte pages of a code page through its
// glyph fetchers, lead byte by lead byte in two halves of six rows.
#include "firmware/kernel/keys/key_read.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/video_memory.h"
#include "firmware/testmenu/fonts/font_tests.h"

namespace {
constexpr int kWhiteStep = 7;
constexpr int kFirstLead = 0x81, kLastLead = 0xFE;
constexpr int kCellWidth = 24, kRowHeight = 24, kRows = 6;
constexpr int kLabelX = 324, kLabelY = 168;

struct Look {
  int fg = 0, bg = kWhiteStep, mode = 0;
};

void draw_half(int lead, int half, const Look& look) {
  disp_clear_work_area(7);
  char label[5];
  test_page_label(static_cast<uint8_t>(lead), label);
  disp_print_xy(kLabelX, kLabelY, label, 0, -1, palette_colour(0), kWhite, 1);
  for (int k = 0; k < kRows; ++k)
    for (int j = 0; j < 16; ++j) {
      const int trail = ((half ? 10 : 4) + k) * 16 + j;
      // A spare 0: when the page is redrawn in the calculator's own
      // characters, a trail byte that is one of its lead bytes takes the
      // terminator as its second byte, and the print stops on the spare.
      const char text[4] = {static_cast<char>(lead ? lead : trail), static_cast<char>(lead ? trail : 0), 0, 0};
      disp_print_xy(kCellWidth * j, kRowHeight * k, text, kTestCodePageModes[look.mode], -1, test_colour(look.fg),
                    test_colour(look.bg), 1);
    }
}

// Runs the pages; returns when EXIT or AC is pressed or after the last one.
void run_pages() {
  Look look;
  for (int lead = 0; lead <= kLastLead; lead = lead ? lead + 1 : kFirstLead) {
    int half = 0;
    while (half < 2) {
      draw_half(lead, half, look);
      uint32_t code = 0;
      const uint32_t is_char = key_read(&code, 0, nullptr);
      if (!is_char && (code == KEY_EXIT || code == KEY_AC)) return;
      if (!is_char && code == KEY_F1) {
        look.fg = test_step(look.fg, 1, kTestColourCount);
      } else if (!is_char && code == KEY_F1 + 1) {
        look.bg = test_step(look.bg, 1, kTestColourCount);
      } else if (!is_char && code == KEY_F1 + 2) {
        look.mode = test_step(look.mode, 1, 5);
      } else {
        ++half;
      }
    }
  }
}
}  // namespace

void test_codepage_chars(uint32_t code_page) {
  test_status_bar_off();
  msg_select_font(code_page);
  run_pages();
  msg_select_font(0);  // the fetchers go with the screen
  test_status_bar_on();
}
