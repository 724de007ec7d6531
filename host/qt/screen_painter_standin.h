/*
 * Keeps a copy of the video memory at two bytes a pixel and converts it to RGB for painting. A
 * repaint message goes to screen_on_message, which updates the copy and returns the area that
 * changed; screen_paint_rgb then converts such an area. While the copy's display_off is set,
 * refreshes leave the pixels as they were and nothing is reported or painted.
 */
#pragma once
// STAND-IN for host/core/screen_painter.h until it is in the tree: the
// refresh, the three repaint messages and the conversion, without the
// cursor blink. Only view_painter.h includes it.
#include <cstdint>
#include <cstring>

#include "host/core/calc_ram.h"
#include "host/core/display_words.h"
#include "host/core/host_message.h"
#include "host/core/pixel_convert.h"

struct PaintRect {
  int x = 0, row = 0, width = 0, height = 0;
  bool empty() const { return width < 1 || height < 1; }
};
constexpr PaintRect kWholeScreen{0, 0, kScreenWidth, kScreenHeight};
struct CursorBlink {};

inline void screen_copy_refresh(ScreenCopy& copy, const uint8_t* video) {
  if (copy.display_off) return;
  std::memcpy(copy.pixels, video, kVideoMemorySize);
  // Inverting both bytes of a pixel inverts its whole 16-bit colour, so 0xFFFF becomes 0x0000.
  if (g_colour_reverse == 1)
    for (uint8_t& b : copy.pixels) b = static_cast<uint8_t>(~b);
}

// An empty result does not mean an unknown message: `handled` turns false only for other codes,
// and stays true when there is nothing to repaint.
inline PaintRect screen_on_message(ScreenCopy& copy, const uint8_t* video, uint32_t code, intptr_t lparam,
                                   bool* handled) {
  *handled = true;
  if (code == HM_REPAINT) {
    screen_copy_refresh(copy, video);
    return copy.display_off ? PaintRect{} : kWholeScreen;
  }
  if (code == HM_REPAINT_ROWS) {
    // The whole copy is refreshed even for a few rows; the range limits only the area returned.
    screen_copy_refresh(copy, video);
    const auto* r = reinterpret_cast<const HostRowRange*>(lparam);
    if (!r || copy.display_off || r->first > r->last || r->first >= kScreenHeight) return {};
    uint32_t last = r->last < kScreenHeight ? r->last : kScreenHeight - 1;
    // Both ends of the range count: rows 10 to 12 give a height of 3. A last row below the screen
    // was cut to the bottom row above.
    return {0, static_cast<int>(r->first), kScreenWidth, static_cast<int>(last - r->first + 1)};
  }
  if (code == HM_PIXEL) {
    const auto* n = reinterpret_cast<const HostPixelNotice*>(lparam);
    if (!n || n->x < 0 || n->x >= kScreenWidth || n->row < 0 || n->row >= kScreenHeight) return {};
    uint8_t* p = copy.pixels + (n->row * kScreenWidth + n->x) * 2;
    // The high byte goes first: colour 0xF81F is stored as F8, 1F. The pixel is stored even while
    // the display is off; it is just not reported.
    p[0] = static_cast<uint8_t>(n->colour >> 8);
    p[1] = static_cast<uint8_t>(n->colour);
    return copy.display_off ? PaintRect{} : PaintRect{n->x, n->row, 1, 1};
  }
  *handled = false;
  return {};
}

inline bool screen_on_blink_timer(ScreenCopy&, const uint8_t*, CursorBlink&) { return false; }

// `rgb` must hold the full screen at three bytes a pixel without row padding, as the area is
// written at its screen position: x 2, row 1 starts at byte (kScreenWidth + 2) * 3. The right and
// bottom edges are clipped, but x and row must not be negative.
inline bool screen_paint_rgb(const ScreenCopy& copy, const PaintRect& r, uint8_t* rgb) {
  if (copy.display_off) return false;
  const int full = g_display_colour_mode;
  for (int y = r.row; y < r.row + r.height && y < kScreenHeight; ++y)
    for (int x = r.x; x < r.x + r.width && x < kScreenWidth; ++x) {
      const uint8_t* p = copy.pixels + (y * kScreenWidth + x) * 2;
      Rgb8 c = pixel_to_rgb(p[0], p[1], full);
      uint8_t* o = rgb + (y * kScreenWidth + x) * 3;
      o[0] = c.r;
      o[1] = c.g;
      o[2] = c.b;
    }
  return true;
}
