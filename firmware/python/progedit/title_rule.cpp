/*
 * Draws a two-pixel rule by filling two one-pixel-high rectangles, blue above cyan.
 */
#include "firmware/python/progedit/title_rule.h"

#include "firmware/screen/draw_rect.h"

namespace {
constexpr int kBlue = 1, kCyan = 3;
}

void disp_draw_title_rule(int32_t y, int32_t x1, int32_t x2) {
  disp_fill_rect_area(x1, y, x2, y, 1, kBlue);
  disp_fill_rect_area(x1, y + 1, x2, y + 1, 1, kCyan);
}
