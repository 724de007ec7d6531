// The centred title and its striped band.
#include "firmware/screen/scrollbar/title_band.h"

#include "firmware/screen/print/text_print.h"
#include "firmware/screen/print/text_width.h"
#include "firmware/screen/scrollbar/area_fill.h"
#include "firmware/screen/video_memory.h"

namespace {
constexpr int kStripeColour = 1;  // blue, like the title
}

// The loop visits rows 3, 6, 9, 12, 15 and 18, so an offset of 24 gives lines at 27 to 42.
void disp_draw_title_stripes(int offset, int x1, int x2) {
  for (int row = 3; row <= 19; row += 3) area_fill_clipped(x1, offset + row, x2, offset + row, kStripeColour);
}

// Band and title are independent: a null rect leaves the background alone, a null text ends after
// the band.
void disp_draw_title_centred(const TitleRect* rect, int y, const char* text) {
  if (rect) {
    area_fill_clipped(rect->x1, rect->y1, rect->x2, rect->y2, 7);
    disp_draw_title_stripes(rect->y1, 1, 118);
    disp_draw_title_stripes(rect->y1, 265, 383);
  }
  if (!text) return;
  // Halving truncates: a width of 101 starts the text at 192 - 50 = 142.
  int width = font_string_width(text, 0x100);
  disp_print_xy(192 - width / 2, y, text, 0, -1, 0x001F, kWhite, 1);
}
