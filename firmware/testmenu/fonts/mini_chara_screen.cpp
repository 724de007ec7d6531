// Mini Chara Code: every page in the medium font on a grid, with the
// colours, drawing mode and page printed beside it.
#include <cstring>

#include "firmware/kernel/keys/key_read.h"
#include "firmware/screen/draw_shape.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/video_memory.h"
#include "firmware/testmenu/fonts/font_tests.h"
#include "host/core/calc_ram.h"

namespace {
// Draws test pages of the medium font as a ruled grid of 15 by 8 cells and names the current look
// to the right of it. test_mini_chara_code hands test_page_tour three callbacks together with a
// pointer to one Look on its own stack. change_look edits that Look and draw_page reads it, so a
// chosen colour or mode carries over to later pages. The status bar goes off before the tour and
// comes back after it.
constexpr int kWhiteStep = 7;
constexpr int kInfoX = 252;
constexpr int kGridRight = 240, kGridBottom = 160;
constexpr int kColumnPitch = 16, kRowPitch = 20;
constexpr int kColumns = 15, kRows = 8;

struct Look {
  int fg = 0, bg = kWhiteStep, mode = 0;
};

void print_info(const char* text, int y) { disp_print_xy(kInfoX, y, text, 0, -1, palette_colour(0), kWhite, 1); }

void draw_page(uint8_t lead, int start, const Look& look) {
  std::memset(g_video_memory, 0xFF, kVideoMemorySize);
  print_info(kTestColourNames[look.fg], 72);
  print_info(kTestColourNames[look.bg], 96);
  print_info(kTestMediumModeNames[look.mode], 120);
  char label[5];
  test_page_label(lead, label);
  print_info(label, 168);
  // Both loops include the end value so that the grid gets its closing lines: 16 verticals at x 0
  // to 240 and 9 horizontals at y 0 to 160.
  for (int x = 0; x <= kGridRight; x += kColumnPitch) disp_draw_line(x, 0, x, kGridBottom, 0);
  for (int y = 0; y <= kGridBottom; y += kRowPitch) disp_draw_line(0, y, kGridRight, y, 0);
  for (int k = 0; k < kRows; ++k)
    for (int j = 0; j < kColumns; ++j) {
      // Codes run down a column and step by 16 across: with start 8, column 2 and row 3 give 0x2B,
      // and the last cell is 0xEF.
      const uint8_t low = static_cast<uint8_t>(j * 16 + start + k);
      // With lead 0 the code stands alone as a one-byte string; otherwise the lead byte comes
      // first and the code second.
      const char text[3] = {static_cast<char>(lead ? lead : low), static_cast<char>(lead ? low : 0), 0};
      int x = 2 + kColumnPitch * j;
      font_print_medium(&x, 2 + kRowPitch * k, text, kTestMediumModes[look.mode], -1, test_colour(look.fg),
                        test_colour(look.bg), 1, nullptr);
    }
}

// Returns true when the look changed. Character keys are refused first because their codes are a
// separate set from the function-key codes compared below.
bool change_look(uint32_t is_char, uint32_t code, Look* look) {
  if (is_char) return false;
  switch (code) {
    case KEY_F1:
      look->fg = test_step(look->fg, 1, kTestColourCount);
      return true;
    case KEY_F1 + 1:
      look->fg = test_step(look->fg, -1, kTestColourCount);
      return true;
    case KEY_F1 + 2:
      look->bg = test_step(look->bg, 1, kTestColourCount);
      return true;
    case KEY_F1 + 3:
      look->bg = test_step(look->bg, -1, kTestColourCount);
      return true;
    case KEY_F1 + 4:
      look->mode = test_step(look->mode, 1, 4);
      return true;
    case KEY_F6:
      look->mode = test_step(look->mode, -1, 4);
      return true;
    default:
      return false;
  }
}
}  // namespace

void test_mini_chara_code() {
  test_status_bar_off();
  Look look;
  // The last half starts at row 8 after a control key, at 7 after a
  // character key.
  const TestPageTour tour = {
      [](uint8_t lead, int start, void* l) { draw_page(lead, start, *static_cast<Look*>(l)); },
      [](uint32_t is_char, uint32_t code, void* l) { return change_look(is_char, code, static_cast<Look*>(l)); },
      [](uint32_t is_char) { return is_char ? 7 : 8; }};
  test_page_tour(tour, &look);
  test_status_bar_on();
}
