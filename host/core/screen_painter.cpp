/*
 * Keeps an RGB565 copy of the calculator screen current and turns it into the picture a window
 * shows. The repaint handlers and the blink step change the copy and return the rectangle to show,
 * which screen_paint_xrgb or screen_update_xrgb can then convert, reading the copy and not the
 * video memory. Because cursors exist in the copy alone, erasing one means fetching the pixels
 * beneath it from the video memory again. The cursor's look and place come from the shared
 * g_cursor. While the display is off, refresh, blink step and conversions do nothing.
 */
#include "host/core/screen_painter.h"

#include <algorithm>
#include <cstring>

#include "host/core/host_screen.h"
#include "host/core/screen_palette.h"

namespace {
constexpr int kStatusRows = 24;  // work-area y 0 is screen row 24

bool display_off(const ScreenCopy& copy) { return copy.display_off.load() != 0; }

// Stores high byte first, the order pixel_to_rgb reads. There is no range check here, so callers
// must have clipped x and row to the screen.
void put(ScreenCopy& copy, int x, int row, uint16_t v) {
  uint8_t* p = copy.pixels + (row * kScreenWidth + x) * 2;
  p[0] = static_cast<uint8_t>(v >> 8);
  p[1] = static_cast<uint8_t>(v);
}

// The arrow cursor (18 x 22) and the small arrow (12 x 16) as runs of set
// pixels: shape, rows first..last, columns first..last.
struct ArrowRun {
  uint8_t shape, row0, row1, col0, col1;
};
constexpr ArrowRun kArrowRuns[] = {
    {0, 0, 21, 1, 4},    {0, 4, 4, 10, 10},   {0, 5, 5, 10, 11},   {0, 6, 6, 10, 12},
    {0, 7, 7, 10, 13},   {0, 8, 8, 10, 14},   {0, 9, 9, 1, 15},    {0, 10, 11, 1, 16},
    {0, 12, 12, 1, 15},  {0, 13, 13, 10, 14}, {0, 14, 14, 10, 13}, {0, 15, 15, 10, 12},
    {0, 16, 16, 10, 11}, {0, 17, 17, 10, 10},
    {1, 0, 15, 1, 2},    {1, 3, 3, 6, 6},     {1, 4, 4, 6, 7},     {1, 5, 5, 6, 8},
    {1, 6, 6, 6, 9},     {1, 7, 8, 1, 10},    {1, 9, 9, 6, 9},     {1, 10, 10, 6, 8},
    {1, 11, 11, 6, 7},   {1, 12, 12, 6, 6},
};
enum { kArrow = 0, kSmallArrow = 1 };

// Runs of one shape may overlap, since a pixel counts as set as soon as one run holds it. For the
// large arrow, column 10 of row 4 is set by the run {0, 4, 4, 10, 10}, while column 11 of that row
// is in none.
bool arrow_set(int shape, int col, int row) {
  for (const ArrowRun& r : kArrowRuns)
    if (r.shape == shape && row >= r.row0 && row <= r.row1 && col >= r.col0 && col <= r.col1) return true;
  return false;
}

// The groups overlap: kinds 0 and 8 are both bar and basic, 24 is a bar only and 64 is basic only.
// A kind in none of the three groups is drawn as a plain white box.
bool is_bar_kind(uint32_t kind) { return kind == 0 || kind == 8 || kind == 24; }
bool is_basic_kind(uint32_t kind) { return kind == 0 || kind == 8 || kind == 64; }
bool is_block_kind(uint32_t kind) { return kind == 16 || kind == 17 || kind == 18 || kind == 20; }

// The smallest rectangle holding both `a` and `b`.
PaintRect unite(const PaintRect& a, const PaintRect& b) {
  // An empty rectangle must not take part in the minimum, or its default position 0, 0 would
  // stretch the result to the screen's corner.
  if (a.empty()) return b;
  if (b.empty()) return a;
  int x0 = std::min(a.x, b.x), y0 = std::min(a.row, b.row);
  int x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.row + a.height, b.row + b.height);
  return {x0, y0, x1 - x0, y1 - y0};
}

// One toggle of a blinking cursor: erase where it was drawn, or draw it at
// the current position and remember that position. Returns the pixels it
// changed.
PaintRect blink_one(ScreenCopy& copy, const uint8_t* video, bool& drawn, int32_t& saved_x, int32_t& saved_y, int32_t x,
                    int32_t y, int32_t scale_x, int32_t scale_y, bool record) {
  int phase;
  if (drawn) {
    phase = 0;
  } else {
    // The position is kept unscaled for the erasing step, because g_cursor may have moved by then
    // and the old place would stay painted.
    saved_x = x, saved_y = y;
    phase = 1;
    if (record) {
      copy.cursor_x = static_cast<uint32_t>(x);
      copy.cursor_y = static_cast<uint32_t>(y);
    }
  }
  drawn = phase == 1;
  // Text cells scale by 18 and 24: column 3, row 2 becomes x 54, y 48, which screen_draw_cursor
  // puts at screen row 72.
  return screen_draw_cursor(copy, video, phase, g_cursor.kind, saved_x * scale_x, saved_y * scale_y);
}
}  // namespace

void screen_copy_refresh(ScreenCopy& copy, const uint8_t* video) {
  if (display_off(copy) || !video) return;
  std::memcpy(copy.pixels, video, kVideoMemorySize);
  // Reversing complements both bytes of each pixel, so white 0xFFFF becomes black 0x0000. It works
  // on the fresh copy, which keeps a second refresh from undoing the first.
  if (g_colour_reverse == 1)
    for (uint32_t i = 0; i < kVideoMemorySize; ++i) copy.pixels[i] = static_cast<uint8_t>(~copy.pixels[i]);
}

PaintRect screen_on_repaint(ScreenCopy& copy, const uint8_t* video) {
  if (display_off(copy)) return {};
  screen_copy_refresh(copy, video);
  return kWholeScreen;
}

PaintRect screen_on_repaint_rows(ScreenCopy& copy, const uint8_t* video, const HostRowRange* range) {
  if (!range || display_off(copy)) return {};
  // The whole screen is copied, not just the range; the range limits only the rectangle returned.
  screen_copy_refresh(copy, video);
  // Only `last` is clipped, which is enough: rows 200 to 300 give 16 rows from 200, and a `first`
  // of 216 or more ends up above `last` and returns empty.
  uint32_t first = range->first, last = std::min<uint32_t>(range->last, kScreenHeight - 1);
  if (first > last) return {};
  return {0, static_cast<int>(first), kScreenWidth, static_cast<int>(last - first + 1)};
}

PaintRect screen_on_pixel(ScreenCopy& copy, const HostPixelNotice* n) {
  if (!n || n->x < 0 || n->x >= kScreenWidth || n->row < 0 || n->row >= kScreenHeight) return {};
  put(copy, n->x, n->row, n->colour);
  if (display_off(copy)) return {};
  return {n->x, n->row, 1, 1};
}

// `lparam` carries a pointer for the row and pixel messages. An empty result may also come from a
// known message, so only `handled` tells an unknown code apart.
PaintRect screen_on_message(ScreenCopy& copy, const uint8_t* video, uint32_t code, intptr_t lparam,
                            bool* handled) {
  bool known = true;
  PaintRect r;
  if (code == HM_REPAINT)
    r = screen_on_repaint(copy, video);
  else if (code == HM_REPAINT_ROWS)
    r = screen_on_repaint_rows(copy, video, reinterpret_cast<const HostRowRange*>(lparam));
  else if (code == HM_PIXEL)
    r = screen_on_pixel(copy, reinterpret_cast<const HostPixelNotice*>(lparam));
  else
    known = false;
  if (handled) *handled = known;
  return r;
}

PaintRect screen_draw_cursor(ScreenCopy& copy, const uint8_t* video, int phase, uint32_t kind, int32_t x, int32_t y) {
  // 64-bit sums keep a position near the 32-bit limits from wrapping round into the screen before
  // the clipping below.
  int64_t top = y, height = 22;
  if (is_basic_kind(kind) && g_cursor.pixel_mode == 1) {
    height = g_cursor.px_height;
    top = kind == 64 ? y : g_cursor.px_top.load();
  }
  if (kind == 8 || kind == 24) height += 2;
  int width;
  int arrow = kArrow;
  // The height, after the 2 extra rows, picks the large or small form. Kind 8 with a px_height of
  // 17 becomes 19 rows high and so gets a 3-pixel bar, while kind 0 with 17 stays at 2 pixels.
  if (height > 18) {
    width = is_bar_kind(kind) ? 3 : 18;
    // The large arrow has runs for rows 0 to 21 only, so its box is fixed at 22 rows.
    if (kind == 64) height = 22;
  } else {
    width = is_bar_kind(kind) ? 2 : 12;
    arrow = kSmallArrow;
  }
  uint16_t bar = kScreenPalette[g_cursor.colour & 15];
  uint16_t behind = kScreenPalette[g_cursor.background & 15];
  PaintRect changed;
  for (int64_t j = 0; j < height; ++j) {
    int64_t row = top + kStatusRows + j;
    if (row < 0 || row >= kScreenHeight) continue;
    for (int i = 0; i < width; ++i) {
      int64_t col = int64_t{x} + i;
      if (col < 0 || col >= kScreenWidth) continue;
      int c = static_cast<int>(col), r = static_cast<int>(row);
      uint16_t v;
      // Erasing takes each pixel from the video memory, or white when there is none.
      if (phase == 0)
        v = static_cast<uint16_t>(video ? video[(r * kScreenWidth + c) * 2] << 8 | video[(r * kScreenWidth + c) * 2 + 1]
                                        : 0xFFFF);
      else if (is_bar_kind(kind))
        v = bar;
      else if (is_block_kind(kind))
        v = (i >= 1 && i <= 16) ? 0x0000 : 0xFFFF;
      else if (kind == 64)
        v = arrow_set(arrow, i, static_cast<int>(j)) ? 0x0000 : behind;
      else
        v = 0xFFFF;
      put(copy, c, r, v);
      changed = unite(changed, PaintRect{c, r, 1, 1});
    }
  }
  return changed;
}

bool view_blink_cursors(ScreenCopy& copy, const uint8_t* video, CursorBlink& blink, PaintRect* changed) {
  bool painted = false;
  PaintRect area;
  bool on = g_cursor.on != 0;
  bool pixel_mode = g_cursor.pixel_mode == 1;
  if (!pixel_mode) {
    if (on) {
      area = blink_one(copy, video, blink.text_drawn, blink.text_column, blink.text_row, g_cursor.column, g_cursor.row,
                       18, 24, false);
      painted = true;
    } else {
      // Only the phase is forgotten and no pixel is restored; the next step with the cursor on
      // starts by drawing.
      blink.text_drawn = false;
    }
  }
  // At most one of the two cursors is stepped per call, as the text branch above needs pixel_mode
  // to be off.
  if (on && pixel_mode) {
    area = unite(area, blink_one(copy, video, blink.pixel_drawn, blink.pixel_x, blink.pixel_y, g_cursor.column,
                                 g_cursor.row, 1, 1, true));
    painted = true;
  } else {
    blink.pixel_drawn = false;
  }
  if (changed) *changed = area;
  return painted;
}

bool screen_on_blink_timer(ScreenCopy& copy, const uint8_t* video, CursorBlink& blink, PaintRect* changed) {
  // Cleared first, so that a caller never reads a stale rectangle when the display is off. The
  // blink phase then stays as it was.
  if (changed) *changed = {};
  if (display_off(copy)) return false;
  return view_blink_cursors(copy, video, blink, changed);
}

namespace {
// `rect` cut to the screen, as first and past-the-end columns and rows.
struct Span {
  int x0, y0, x1, y1;
};
// A rectangle wholly outside the screen gives an end at or before its start, so the callers' loops
// run zero times. With x -5 and width 10 the columns are 0 to 4.
Span on_screen(const PaintRect& rect) {
  return {std::max(rect.x, 0), std::max(rect.row, 0),
          static_cast<int>(std::min<int64_t>(int64_t{rect.x} + rect.width, kScreenWidth)),
          static_cast<int>(std::min<int64_t>(int64_t{rect.row} + rect.height, kScreenHeight))};
}

// For the bytes F8 00 this gives 0xFFF80000 in full colour and 0xFFFF0000 in eight colours.
uint32_t xrgb_at(const ScreenCopy& copy, int row, int column, int full) {
  const uint8_t* p = copy.pixels + (row * kScreenWidth + column) * 2;
  Rgb8 v = pixel_to_rgb(p[0], p[1], full);
  return 0xFF000000u | uint32_t{v.r} << 16 | uint32_t{v.g} << 8 | v.b;
}
}  // namespace

bool screen_paint_xrgb(const ScreenCopy& copy, const PaintRect& rect, uint32_t* xrgb) {
  if (display_off(copy) || !xrgb) return false;
  const Span s = on_screen(rect);
  // Read once, so that one call converts its whole rectangle in a single colour mode.
  const int full = g_display_colour_mode;
  for (int r = s.y0; r < s.y1; ++r)
    for (int c = s.x0; c < s.x1; ++c) xrgb[r * kScreenWidth + c] = xrgb_at(copy, r, c, full);
  return true;
}

PaintRect screen_update_xrgb(const ScreenCopy& copy, const PaintRect& rect, uint32_t* xrgb) {
  if (display_off(copy) || !xrgb) return {};
  const Span s = on_screen(rect);
  const int full = g_display_colour_mode;
  // Starts inside out, so the first differing pixel sets all four edges; x1 still at -1 afterwards
  // means nothing differed.
  int x0 = kScreenWidth, y0 = kScreenHeight, x1 = -1, y1 = -1;
  for (int r = s.y0; r < s.y1; ++r) {
    for (int c = s.x0; c < s.x1; ++c) {
      const uint32_t v = xrgb_at(copy, r, c, full);
      uint32_t& shown = xrgb[r * kScreenWidth + c];
      if (shown == v) continue;
      shown = v;
      x0 = std::min(x0, c), x1 = std::max(x1, c);
      // Rows are visited in rising order, so the latest changed row is the last one. Changes at
      // column 10, row 5 and column 12, row 7 return {10, 5, 3, 3}.
      y0 = std::min(y0, r), y1 = r;
    }
  }
  if (x1 < 0) return {};
  return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}
