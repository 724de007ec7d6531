// Frames and boxes of popups, and the list editor's grid.
#include "firmware/screen/popup/popup_frame.h"

#include <algorithm>

#include "firmware/screen/video_memory.h"

// Draws popup frames, plain boxes and the list grid straight into video memory. Each shape breaks
// down into hline and vline, which clip in work-area coordinates and add kWorkTop as they write,
// so callers never add the status bar offset. Sized popups take their rows from this table, where
// each size is 24 rows taller than the one before: size 1 covers rows 57 to 105, 49 rows, and size
// 2 covers 33 to 105, 73 rows.
const PopupSize kPopupSizes[7] = {
    {0, 0, 0}, {57, 105, 4}, {33, 105, 3}, {33, 129, 3}, {9, 129, 2}, {9, 153, 2}, {9, 177, 2},
};

namespace {
// One-pixel lines and outlines in RGB565, work-area coordinates, clipped
// once per line: every error box draws its frame.
void hline(int32_t x1, int32_t x2, int32_t y, uint16_t c) {
  if (y < 0 || y >= kWorkHeight) return;
  video_fill_span(std::max(x1, 0), std::min(x2, kScreenWidth - 1), y + kWorkTop, c);
}
void vline(int32_t x, int32_t y1, int32_t y2, uint16_t c) {
  if (x < 0 || x >= kScreenWidth) return;
  for (int32_t y = std::max(y1, 0), last = std::min(y2, kWorkHeight - 1); y <= last; ++y)
    video_write(x, y + kWorkTop, c);
}
void outline(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint16_t c) {
  hline(x1, x2, y1, c);
  hline(x1, x2, y2, c);
  vline(x1, y1, y2, c);
  vline(x2, y1, y2, c);
}
void fill(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint16_t c) {
  for (int32_t y = y1; y <= y2; ++y) hline(x1, x2, y, c);
}
constexpr uint16_t kBlack = 0x0000, kBlue = 0x001F;
}  // namespace

void popup_draw_frame(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  fill(x1 + 1, y1 + 1, x2 - 1, y2 - 1, kWhite);
  outline(x1, y1, x2, y2, kBlack);
  vline(x2 - 1, y1 + 2, y2 - 1, kBlack);  // shadow
  hline(x1 + 2, x2 - 1, y2 - 1, kBlack);
  for (int i = 2; i <= 5; ++i) outline(x1 + i, y1 + i, x2 - i, y2 - i, kBlue);
  // The blue rings end at x2 - 5 and this box at x2 - 7, so column x2 - 6 keeps the white of the
  // fill. What remains inside runs from x1 + 8 to x2 - 8, and likewise in y.
  outline(x1 + 6, y1 + 6, x2 - 7, y2 - 7, kBlack);  // inner box, top and left two wide
  hline(x1 + 7, x2 - 7, y1 + 7, kBlack);
  vline(x1 + 7, y1 + 8, y2 - 8, kBlack);
}

void popup_draw_size_frame(int size) {
  if (!popup_size_valid(size)) return;
  popup_draw_frame(kPopupLeft, kPopupSizes[size].top, kPopupRight, kPopupSizes[size].bottom);
}

// Clears exactly the interior that popup_draw_frame leaves: 35 is kPopupLeft + 8 and 349 is
// kPopupRight - 8. A wider fill would erase the inner box.
void popup_clear_text_area(int size) {
  if (!popup_size_valid(size)) return;
  fill(35, kPopupSizes[size].top + 8, 349, kPopupSizes[size].bottom - 8, kWhite);
}

void popup_draw_box(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int colour) {
  fill(x1 + 1, y1 + 1, x2 - 1, y2 - 1, kWhite);
  outline(x1, y1, x2, y2, palette_colour(colour));
}

void popup_draw_outline(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int colour) {
  outline(x1, y1, x2, y2, palette_colour(colour));
}

void popup_fill_box(const PopupRect* r, int colour) {
  if (r) fill(r->x1, r->y1, r->x2, r->y2, palette_colour(colour));
}

// Columns are 84 pixels apart. The verticals end at row 135 for no rows and at 191, the last work
// row, for 7; vline clips larger counts.
void list_draw_grid(int rows, int flag) {
  static const int32_t kColumns[5] = {37, 121, 205, 289, 373};
  for (int32_t x : kColumns) vline(x, 0, rows * 8 + 136 - 1, kBlack);
  hline(37, 372, 22, kBlack);
  if (flag) hline(37, 372, 46, kBlack);
}
