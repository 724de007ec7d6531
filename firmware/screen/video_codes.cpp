/*
 * Reduces screen pixels to 3-bit codes and packs them into a caller's buffer; the whole-area save
 * is a rectangle save with full-size corners.
 */
#include "firmware/screen/video_codes.h"

#include <algorithm>

#include "firmware/screen/video_memory.h"

void disp_save_screen_nibbles(uint8_t* buffer) {
  disp_save_rect_nibbles(buffer, 0, 0, kScreenWidth - 1, kWorkHeight - 1);
}

void disp_save_rect_nibbles(uint8_t* buffer, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  if (!buffer) return;
  int left = std::min(x1, x2), right = std::max(x1, x2);
  int top = std::min(y1, y2), bottom = std::max(y1, y2);
  if (!video_in_work_area(left, top) || !video_in_work_area(right, bottom)) return;
  size_t n = 0;
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x, ++n) {
      uint8_t code = colour_code(video_read(x, y + kWorkTop));
      // n runs on across row ends: with 3-pixel rows, byte 1 joins pixels 2 and 3 from different
      // rows. The even pixel must assign, to clear old buffer contents.
      if (n % 2 == 0)
        buffer[n / 2] = static_cast<uint8_t>(code << 4);
      else
        buffer[n / 2] |= code;
    }
  }
}
