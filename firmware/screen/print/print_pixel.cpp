// Pixel printers over disp_print_xy, list lines and popup text.
#include "firmware/screen/draw_rect.h"
#include "firmware/screen/fonts/font_glyph.h"
#include "firmware/screen/print/draw_mode.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/video_memory.h"

// The background is fixed to white; use disp_print_xy_colours where it has to be chosen.
int disp_print_xy_colour(int x, int y, const char* text, int colour_index, int mode) {
  if (!text) return x;
  return disp_print_xy(x, y, text, mode, -1, palette_colour(colour_index), kWhite, 1);
}

int disp_print_xy_colours(int x, int y, const char* text, int fg_index, int bg_index, int mode) {
  if (!text) return x;
  return disp_print_xy(x, y, text, mode, -1, palette_colour(fg_index), palette_colour(bg_index), 1);
}

int disp_print_xy_transparent(int x, int y, const char* text, int colour_index) {
  if (!text) return x;
  return disp_print_xy(x, y, text, DRAW_TRANSPARENT, -1, palette_colour(colour_index), kWhite, 1);
}

void disp_print_list_line(int colour_index, int mode, const char* text, int x, int y, int highlight,
                          int last_column) {
  // Printed first because its end x tells where the clearing starts.
  int end = disp_print_xy_colour(x, y, text, colour_index, mode);
  int edge = last_column * 18 - 1;
  // For last_column 21 the edge is 377. A text that ends beyond the edge leaves nothing to clear.
  if (end <= edge) disp_clear_rect(end, y, edge, y + 23);
  // Comes last, so that the text and the cleared rest are inverted together.
  if (highlight) disp_invert_rect(x, y, edge, y + 23);
}

void disp_print_list_value(const char* text, int y) { disp_print_list_line(0, DRAW_TRANSPARENT, text, 235, y, 0, 21); }

void popup_print_at(int size, const char* text, int column, int row, int mode, int fg_index, int bg_index) {
  // The first text row of each popup size class 1..6.
  static const int kTextTopRow[6] = {4, 3, 3, 2, 2, 2};
  // The size check also protects the table lookup below.
  if (!text || size < 1 || size > 6) return;
  int cell = font_fetcher24_kind() ? 24 : 18;
  // Column 1 starts at x 36; column 3 is at 72 with 18-pixel cells and at 84 under a code-page
  // font.
  int x = 36 + (column - 1) * cell;
  // Row 1 of size 1 gives 24 * (4 + 1 - 2) = 72, and row 2 of size 4 gives 24 * (2 + 2 - 2) = 48.
  int y = 24 * (kTextTopRow[size - 1] + row - 2);
  disp_print_xy(x, y, text, mode, -1, palette_colour(fg_index), palette_colour(bg_index), 1);
}
