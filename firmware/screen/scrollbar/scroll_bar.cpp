// The list scroll bar: where the thumb goes, and the trough and thumb.
#include "firmware/screen/scrollbar/scroll_bar.h"

#include "firmware/screen/scrollbar/area_fill.h"

namespace {
constexpr int kBlack = 0, kBlue = 1, kCyan = 3, kWhite = 7;

// The trough's last column: one left of the white column of wide bars.
int trough_right(int x, int right) { return right - x > 15 ? right - 1 : right; }
}  // namespace

void disp_draw_scroll_line(int x1, int y1, int x2, int y2, int colour_index) {
  area_fill_clipped(x1, y1, x2, y2, colour_index);
}

void disp_draw_scroll_trough(int y, int x, int right, int bottom) {
  if (right - x > 15) area_fill_clipped(right, y, right, bottom, kWhite);
  right = trough_right(x, right);
  area_fill_clipped(x, y, right, bottom, kCyan);
  area_outline_clipped(x, y, right, bottom, kBlack);
}

void disp_draw_scroll_thumb(int y, int x, int top, int right, int thumb_bottom, int bottom) {
  if (top < y) top = y;
  if (thumb_bottom > bottom) thumb_bottom = bottom;
  if (thumb_bottom < top) return;
  right = trough_right(x, right);
  area_fill_clipped(x, top, right, thumb_bottom, kBlue);
  area_outline_clipped(x, top, right, thumb_bottom, kBlack);
  // Grip: three short white lines across the middle of a thumb tall enough.
  if (thumb_bottom - top >= 8 && right - x >= 4) {
    int mid = (top + thumb_bottom) / 2;
    for (int d = -2; d <= 2; d += 2) disp_draw_scroll_line(x + 2, mid + d, right - 2, mid + d, kWhite);
  }
}

int disp_draw_scrollbar(const ScrollBarDesc* bar) {
  if (!bar || bar->height < 1 || bar->width < 1) return 0;
  const int x = bar->x, y = bar->y, h = bar->height, w = bar->width;
  const int right = x + w - 1, bottom = y + h - 1;
  const int64_t span = int64_t{bar->range_end} - bar->range_start;
  if (span <= 0) {  // an empty range: no thumb can be placed
    disp_draw_scroll_trough(y, x, right, bottom);
    return 0;
  }
  bool result = true, draw = true;
  const int64_t pos = bar->position, seen_end = pos + bar->visible;
  if (seen_end < bar->range_start || pos > bar->range_end) result = draw = false;
  int64_t top = y + (h - 1) * pos / span;
  int64_t tb = y + (h - 1) * seen_end / span;
  if (top < y) {
    top = y + 1;
    result = false;
    if (tb <= y) tb = y + 1;
  }
  if (tb >= y + h) {
    tb = bottom;
    result = false;
  }
  if (tb <= top) result = draw = false;
  if (draw && tb - top + 1 < 3) {
    if (top + 3 < bottom) tb = top + 2;
    else top = tb - 2;
  }
  disp_draw_scroll_trough(y, x, right, bottom);
  if (draw) disp_draw_scroll_thumb(y, x, static_cast<int>(top), right, static_cast<int>(tb), bottom);
  return result ? 1 : 0;
}
