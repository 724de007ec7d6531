/*
 * Blits the constant trace bitmap, 22 by 22, at the screen's top row.
 */
#include "firmware/graph/trace/trace_icon.h"

#include "firmware/screen/bitmap_blit.h"

extern const unsigned char kGscrTraceIcon[242];

void gscr_draw_trace_icon() {
  constexpr int kX = 360, kSize = 22;
  disp_draw_icon(kGscrTraceIcon, kX, 0, kSize, kSize);
}
