// The view's rectangles cut to rows 0-167, the separator and app strips.
#include <cstring>

#include "firmware/kernel/main_menu/app_table.h"
#include "firmware/noterra/docitem/doc_internal.h"
#include "firmware/noterra/picture/notr_picture.h"
#include "firmware/noterra/textdraw/notr_art.h"
#include "firmware/noterra/view/notr_view.h"
#include "firmware/screen/draw_rect.h"
#include "firmware/screen/draw_shape.h"
#include "firmware/screen/video_memory.h"

namespace {
// Draws and clears strip shapes that may hang over the view's top or bottom edge. Each shape is
// given by its uncut top row, and cut or a row test limits it to the visible rows, so callers can
// pass a top that is negative or past the view. The line, clear and invert calls take view rows,
// while the icon and the checker add kWorkTop to reach video memory rows.
constexpr int kAppHeight = 33;
constexpr int kAppRight = 377;
constexpr int kIconSide = 32;     // the strip kinds' icons
constexpr int kIconX = 308 + 16;  // centred in the 64-pixel place at x 308
constexpr int kIconY = 1;         // centred in the 26 rows from top + 4
constexpr uint16_t kCheckerColour = 0x07FF;
constexpr int kFrameColour = 1;  // blue
constexpr int kBlack = 0;

struct Rows {
  int first, last;  // view rows, first > last when none shows
};
// With height 33, top 150 gives rows 150 to 167, top 170 gives 170 to 167 and top -40 gives 0 to
// -8; the last two are empty.
Rows cut(int top, int height) {
  return {top < 0 ? 0 : top, top + height > kNotrViewRows ? kNotrViewRows - 1 : top + height - 1};
}

void hline(int x1, int x2, int y, int colour) {
  if (y >= 0 && y < kNotrViewRows) disp_draw_line(x1, y, x2, y, colour);
}
void vline(int x, int y1, int y2, int colour) {
  // Both ends are inclusive, hence the + 1 for the height.
  const Rows r = cut(y1, y2 - y1 + 1);
  if (r.first <= r.last) disp_draw_line(x, r.first, x, r.last, colour);
}
void outline(int x1, int y1, int x2, int y2, int colour) {
  hline(x1, x2, y1, colour);
  hline(x1, x2, y2, colour);
  vline(x1, y1, y2, colour);
  vline(x2, y1, y2, colour);
}

void draw_icon(const uint16_t* icon, int x, int top) {
  if (!icon) return;
  for (int j = 0; j < kIconSide; ++j) {
    const int y = top + j;
    // Hidden rows are skipped one by one, so `j` still matches the icon's own row.
    if (y < 0 || y >= kNotrViewRows) continue;
    for (int i = 0; i < kIconSide; ++i) video_write(x + i, y + kWorkTop, icon[j * kIconSide + i]);
  }
}
}  // namespace

void notr_clear_view_rect(int x, int top, int height, int width) {
  const Rows r = cut(top, height);
  if (r.first <= r.last && width > 0) disp_fill_rect_area(x, r.first, x + width - 1, r.last, 1, 7);
}

void notr_invert_view_rect(int x, int top, int height, int width) {
  const Rows r = cut(top, height);
  if (r.first <= r.last && width > 0) disp_invert_rect(x, r.first, x + width - 1, r.last);
}

void notr_draw_separator(int top) {
  const Rows r = cut(top, kNotrSeparatorHeight);
  // The art row is counted from the uncut top: with top -3, view row 0 shows art row 3. A byte
  // holds two pixels, so a row takes half the width in bytes.
  for (int y = r.first; y <= r.last; ++y)
    notr_blit_nibble_row(kNotrSeparatorArt[0] + (y - top) * (kNotrSeparatorWidth / 2), kNotrSeparatorWidth, y);
}

void notr_draw_app_strip(int32_t n, int top, int current) {
  const uint8_t* data = notr_strip_address(n);
  if (!data || notr_strip_size(n) < static_cast<int32_t>(kNotrAppHeaderSize)) return;
  // The ninth byte keeps the name terminated when all 8 copied bytes are in use.
  char folder[9] = {};
  std::memcpy(folder, data, 8);
  StripDescriptor kind = {doc_get16(data + 12), doc_get16(data + 14), folder, 0, nullptr, nullptr};
  strip_kind_find(&kind);

  // Clearing comes first, as it covers columns 0 to 377 and would wipe the icon and frame.
  notr_clear_view_rect(0, top, kAppHeight, kAppRight + 1);
  draw_icon(kind.icon, kIconX, top + kIconY);
  vline(305, top + 3, top + 28, kBlack);
  if (current) {
    // Four nested outlines make a frame 4 pixels thick, from columns 2 and 375 in to 5 and 372.
    for (int k = 0; k < 4; ++k) outline(2 + k, top + k, 375 - k, top + 31 - k, kBlack);
  } else {
    hline(6, 371, top + 1, kFrameColour);
    hline(6, 371, top + 30, kFrameColour);
    vline(371, top + 1, top + 30, kFrameColour);
    vline(372, top + 2, top + 31, kFrameColour);
  }
  const Rows r = cut(top, 28);
  // Only the checker is left to draw, so stopping here loses nothing else: at top -28 its rows are
  // all hidden, while the frame's lowest rows still show.
  if (r.first > r.last) return;
  FillRectDesc checker = {7, r.first + kWorkTop, 304, r.last + kWorkTop, 2};
  disp_fill_rect(&checker, FILL_VIDEO, kCheckerColour);
}
