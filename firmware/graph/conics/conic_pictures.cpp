// The form pictures of the Conics form list and the fraction bar.
#include "bitmap/bitmap.h"
#include "firmware/graph/conics/conic_art.h"
#include "firmware/graph/conics/conics.h"
#include "firmware/screen/bitmap_blit.h"
#include "firmware/screen/draw_rect.h"

namespace {
constexpr int kIconX = 298;
constexpr int kWhiteIndex = 7;

// The picture's place in the art table: 1-9, then 17-31, then 33-38.
int art_index(int code) {
  if (code >= 1 && code <= 9) return code - 1;
  if (code >= 17 && code <= 31) return code - 17 + 9;
  if (code >= 33 && code <= 38) return code - 33 + 24;
  return -1;
}
}  // namespace

void conic_draw_form_icon(int row, int code, int colour) {
  const int k = art_index(code);
  if (k < 0) return;
  BitmapDesc d = {};
  d.x = kIconX;
  d.y = 24 * (row - 1);
  d.width = kConicFormWidth;
  d.height = kConicFormHeight;
  d.format = BITMAP_BITS;
  d.data = kConicFormArt[k];
  d.set_colour = static_cast<uint8_t>(colour & 15);
  d.clear_colour = kWhiteIndex;
  d.transparent = kNoTransparency;
  d.op = 1;
  disp_blit_bitmap_area(&d);
}

void conic_fraction_bar(int colour, int row, int x_from, int x_to) {
  if (x_from >= x_to) return;
  disp_fill_rect_area(x_from, row, x_to - 1, row + 1, 1, colour & 15);
}
