// Clearing text rows and rectangles of the work area, and the cursor step.
#include <algorithm>

#include "firmware/graph/dialogs/graph_dialogs.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/video_memory.h"

void gscr_clear_text_row(int row) {
  if (row < 1 || row > 8) return;
  // Rows are 24 pixels high, so row 3 starts at y 48, and 21 columns of 18 pixels end at x 377.
  disp_print_xy(0, (row - 1) * 24, "", 0, 21 * 18 - 1, palette_colour(0), kWhite, 1);
}

void gscr_clear_rect(int32_t x1, int32_t x2, int32_t y1, int32_t y2) {
  if (!g_video_memory) return;
  // A rectangle wholly off the area ends up with its left beyond its right or its top beyond its
  // bottom, and the loops then write nothing.
  const int32_t left = std::max(std::min(x1, x2), 0), right = std::min(std::max(x1, x2), kScreenWidth - 1);
  const int32_t top = std::max(std::min(y1, y2), 0), bottom = std::min(std::max(y1, y2), kWorkHeight - 1);
  for (int32_t y = top; y <= bottom; ++y)
    for (int32_t x = left; x <= right; ++x) video_write(x, y + kWorkTop, kWhite);
}

int gscr_cursor_step(int held, int fast) { return held ? (fast ? 9 : 6) : 3; }
