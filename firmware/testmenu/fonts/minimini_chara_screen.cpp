// MiniMini Chara: every page in the small font, fourteen columns and rows
// 11 pixels apart, in the colours, drawing mode, advance limit and drawing
// variant the function keys choose.
#include <cstring>

#include "firmware/kernel/keys/key_read.h"
#include "firmware/screen/draw_shape.h"
#include "firmware/screen/print/cursor_print.h"
#include "firmware/screen/print/text_cursor.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/video_memory.h"
#include "firmware/testmenu/fonts/font_tests.h"
#include "host/core/calc_ram.h"

namespace {
// Draws test pages of the small font in a ruled 14 by 8 grid and prints the page label beside it.
// A single Look, owned by test_minimini_chara, reaches both the drawing and the key callback
// through the tour's void pointer. change_look edits it and draw_page turns it into the arguments
// of font_print_small, with the variant deciding whether the limit and the background colour take
// part.
constexpr int kWhiteStep = 7;
constexpr int kColumns = 14, kRows = 8;
constexpr int kColumnPitch = 16, kRowPitch = 11;
// The grid comes to 224 by 88 pixels, so the lines drawn at these values close the last column and
// row.
constexpr int kGridRight = kColumns * kColumnPitch, kGridBottom = kRows * kRowPitch;
constexpr int kLabelColumn = 17, kLabelRow = 6;
constexpr int kVariants = 8;
constexpr int kLimitedVariant = 4;  // variants 4-7 draw with the limit

struct Look {
  int fg = 0, bg = kWhiteStep, mode = 0;
  int limit = -1;  // the small font's advance limit; -1 none
  int variant = 0;
};

void draw_page(uint8_t lead, int start, const Look& look) {
  std::memset(g_video_memory, 0xFF, kVideoMemorySize);
  for (int x = 0; x <= kGridRight; x += kColumnPitch) disp_draw_line(x, 0, x, kGridBottom, 0);
  for (int y = 0; y <= kGridBottom; y += kRowPitch) disp_draw_line(0, y, kGridRight, y, 0);
  // The variant combines two switches: 4 and above pass the limit on, and odd numbers use the
  // chosen background. Variant 5 does both, variant 2 neither.
  const int limit = look.variant >= kLimitedVariant ? look.limit : -1;
  const uint16_t bg = look.variant % 2 ? test_colour(look.bg) : kWhite;
  for (int k = 0; k < kRows; ++k)
    for (int j = 0; j < kColumns; ++j) {
      const uint8_t low = static_cast<uint8_t>(j * 16 + start + k);
      const char text[3] = {static_cast<char>(lead ? lead : low), static_cast<char>(lead ? low : 0), 0};
      // Both coordinates go to the font routine by address, so they are computed afresh for each
      // cell instead of being carried on from the last one.
      int x = 2 + kColumnPitch * j, y = 2 + kRowPitch * k;
      font_print_small(&x, &y, text, kTestSmallModes[look.mode], limit, test_colour(look.fg), bg, 1, nullptr);
    }
  char label[5];
  test_page_label(lead, label);
  disp_set_cursor(kLabelColumn, kLabelRow);
  disp_print_at_cursor(label, 0, 0, 7);
}

// Applies a look key (cursor keys only redraw); false for any other key.
bool change_look(uint32_t is_char, uint32_t code, Look* look) {
  if (is_char) return false;
  switch (code) {
    case KEY_F1:
      look->fg = test_step(look->fg, 1, kTestColourCount);
      return true;
    case KEY_F1 + 1:
      look->bg = test_step(look->bg, 1, kTestColourCount);
      return true;
    case KEY_F1 + 2:
      look->mode = test_step(look->mode, 1, 10);
      return true;
    case KEY_F1 + 3:
      // The limit moves by one without wrapping, unlike the colours, mode and variant. It starts
      // at -1, so the first press gives 0, and it affects the page in variants 4 to 7.
      ++look->limit;
      return true;
    case KEY_F1 + 4:
      --look->limit;
      return true;
    case KEY_F6:
      look->variant = test_step(look->variant, 1, kVariants);
      return true;
    case KEY_UP:
    case KEY_DOWN:
    case KEY_LEFT:
    case KEY_RIGHT:
      return true;
    default:
      return false;
  }
}
}  // namespace

void test_minimini_chara() {
  test_fkeys_empty();
  Look look;
  // The start callback ignores the kind of key and answers 7 for both.
  const TestPageTour tour = {
      [](uint8_t lead, int start, void* l) { draw_page(lead, start, *static_cast<Look*>(l)); },
      [](uint32_t is_char, uint32_t code, void* l) { return change_look(is_char, code, static_cast<Look*>(l)); },
      [](uint32_t) { return 7; }};
  test_page_tour(tour, &look);
}
