/*
 * Prints an element number in the medium font, using its measured width to make the right edge
 * fall at x 36.
 */
#include "firmware/statapp/results/row_number.h"

#include <cstdio>

#include "firmware/screen/print/text_print.h"
#include "firmware/screen/print/text_width.h"

namespace {
constexpr int kInk = 0, kPaper = 7;
constexpr int kRowHeight = 24;
constexpr int kRowNumberEnd = 36;  // numbers end left of the grid
}  // namespace

void stat_draw_row_number(int number, int row) {
  char text[16];
  std::snprintf(text, sizeof text, "%3d", number);
  // Row 1 gives y = 6 and row 2 gives y = 30.
  font_print_medium_at(0, kRowNumberEnd - font_width_medium(text), kRowHeight * row - 18, text, kInk, kPaper, 0, 0, 0,
                       nullptr);
}
