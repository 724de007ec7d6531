// Boxes and text of the sheet grid in screen pixels.
#include "firmware/sheetapp/grid/grid_paint.h"

#include "firmware/screen/draw_rect.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/video_memory.h"

namespace {
// Turns boxes, palette indices and cell format bytes into calls of the screen's fill and font
// routines. Every fill ends in a FillRectDesc with both corners included, and the checkered style
// adds a second fill over white.
constexpr int kPaper = 7;
constexpr uint8_t kCheckered = 0x80;
}  // namespace

void grid_fill(int x1, int y1, int x2, int y2, uint16_t rgb565) {
  const FillRectDesc r{x1, y1, x2, y2, 1};
  disp_fill_rect(&r, FILL_VIDEO, rgb565);
}

void grid_fill_index(int x1, int y1, int x2, int y2, int colour_index) {
  grid_fill(x1, y1, x2, y2, palette_colour(colour_index));
}

void grid_paint_cell(int window_column, int window_row, uint8_t format) {
  const int x = grid_cell_x(window_column), y = grid_cell_y(window_row);
  // Bits 4 to 6 hold the area colour and the top bit the style: 0xA4 is colour 2, checkered, with
  // character colour 4 left to the caller.
  const int area = (format >> 4) & 7;
  if (format & kCheckered) {
    // A checkered area: every other pixel of the colour over white.
    grid_fill_index(x, y, x + kGridCellWidth - 1, y + kGridCellHeight - 1, kPaper);
    const FillRectDesc r{x, y, x + kGridCellWidth - 1, y + kGridCellHeight - 1, 2};
    disp_fill_rect(&r, FILL_VIDEO, palette_colour(area));
  } else {
    grid_fill_index(x, y, x + kGridCellWidth - 1, y + kGridCellHeight - 1, area);
  }
}

int grid_print(int x, int y, const char* text, int fg, int bg) {
  // The font routine counts y from the top of the work area, so the part above it is taken off the
  // screen pixel.
  return font_print_medium_at(0, x, y - kWorkTop, text, fg, bg, 0, 0, 0, nullptr);
}
