/*
 * Fills, clears, inverts and recolours rectangles of screen pixels. The clear and work-area fill
 * functions shift their y values down by kWorkTop and hand over to disp_fill_rect, which drops a
 * rectangle reaching off the screen. Inverting and recolouring instead clip to the work area and
 * rewrite the video memory pixel by pixel.
 */
#include "firmware/screen/draw_rect.h"

#include <algorithm>

#include "firmware/screen/video_memory.h"

void disp_fill_rect(const FillRectDesc* rect, int target, uint16_t rgb565) {
  if (!rect) return;
  int left = std::min(rect->x1, rect->x2), right = std::max(rect->x1, rect->x2);
  int top = std::min(rect->y1, rect->y2), bottom = std::max(rect->y1, rect->y2);
  if (left < 0 || right > kScreenWidth - 1 || top < 0 || bottom > kScreenHeight - 1) return;
  uint8_t style = rect->style;
  // The host needs a call per pixel, so this quick path is taken only when the host bit is clear.
  if (style == 1 && !(target & FILL_HOST)) {
    // One colour into video memory only: row by row (scroll bars, boxes).
    if (target & FILL_VIDEO)
      for (int row = top; row <= bottom; ++row) video_fill_span(left, right, row, rgb565);
    return;
  }
  for (int row = top; row <= bottom; ++row) {
    for (int x = left; x <= right; ++x) {
      uint16_t v;
      if (style == 1) {
        v = rgb565;
      } else if (style == 2) {
        // Skipped pixels keep their old content. Parity comes from screen coordinates, so
        // neighbouring checkerboards line up.
        if ((x + row) & 1) continue;
        v = rgb565;
      } else if (style == 4) {
        // Below the last row there is no source: it counts as white.
        int src = row + kWorkTop;
        v = static_cast<uint16_t>(~(src < kScreenHeight ? video_read(x, src) : kWhite));
      } else {
        v = kWhite;
      }
      if (target & FILL_VIDEO) video_write(x, row, v);
      if (target & FILL_HOST) video_notify_host(x, row, v);
    }
  }
}

void disp_fill_rect_area(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t style, int colour_index) {
  // The sum is made in 64 bits and clamped, so a huge y stays off the screen and is rejected
  // instead of wrapping round into view.
  FillRectDesc r{x1, clamp32(int64_t{y1} + kWorkTop), x2, clamp32(int64_t{y2} + kWorkTop), style};
  disp_fill_rect(&r, FILL_VIDEO, palette_colour(colour_index));
}

void disp_clear_rect(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  FillRectDesc r{x1, clamp32(int64_t{y1} + kWorkTop), x2, clamp32(int64_t{y2} + kWorkTop), 1};
  disp_fill_rect(&r, FILL_VIDEO, kWhite);
}

void disp_clear_rect_x3(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  // Scaling comes before the offset: grid y 10 becomes 30 + kWorkTop. Tripling in 64 bits avoids
  // overflow.
  FillRectDesc r{clamp32(3 * int64_t{x1}), clamp32(3 * int64_t{y1} + kWorkTop), clamp32(3 * int64_t{x2}),
                 clamp32(3 * int64_t{y2} + kWorkTop), 1};
  disp_fill_rect(&r, FILL_VIDEO, kWhite);
}

void disp_invert_rect(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  // Clips after sorting the corners: x from 3 to -5 covers 0 to 3. A rectangle wholly outside
  // leaves an empty range. Inverting the same area twice restores it.
  int left = std::max(std::min(x1, x2), 0), right = std::min(std::max(x1, x2), kScreenWidth - 1);
  int top = std::max(std::min(y1, y2), 0), bottom = std::min(std::max(y1, y2), kWorkHeight - 1);
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x)
      video_write(x, y + kWorkTop, static_cast<uint16_t>(~video_read(x, y + kWorkTop)));
}

void disp_recolor_rect(int32_t y1, int32_t y2, int32_t x1, int32_t x2, const uint8_t* codes,
                       const uint8_t* colours, int32_t count) {
  if (y1 > y2 || x1 > x2 || !codes || !colours || count <= 0) return;
  int top = std::max(y1, 0), bottom = std::min(y2, kWorkHeight - 1);
  int left = std::max(x1, 0), right = std::min(x2, kScreenWidth - 1);
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      // The code is read once per pixel, so replacements do not chain: with codes 1, 2 and colours
      // 2, 3, a pixel of code 1 takes colour 2, not 3. Pixels without a match stay as they are.
      uint8_t code = colour_code(video_read(x, y + kWorkTop));
      for (int i = 0; i < count; ++i) {
        if (codes[i] == code) {
          video_write(x, y + kWorkTop, palette_colour(colours[i]));
          break;
        }
      }
    }
  }
}
