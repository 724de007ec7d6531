/*
 * Draws bitmaps, one-bit images and icons by filling in a descriptor and passing it to
 * bitmap_draw. The two area routines shift y down by kWorkTop, while icons use screen coordinates
 * as given. Null images are ignored.
 */
#include "firmware/screen/bitmap_blit.h"

#include "firmware/screen/video_memory.h"

namespace {
uint16_t read_video(int x, int row) { return video_read(x, row); }
void write_video(int x, int row, uint16_t rgb565) { video_write(x, row, rgb565); }
}  // namespace

void disp_blit_bitmap(const BitmapDesc* d, int target) {
  if (target == BLIT_VIDEO)
    bitmap_draw(d, {read_video, write_video});
  else
    bitmap_draw(d, {nullptr, video_notify_host});
}

void disp_blit_bitmap_area(const BitmapDesc* desc) {
  if (!desc) return;
  BitmapDesc d = *desc;
  // Added in 64 bits and then clamped, so a y near the 32-bit limit cannot overflow.
  d.y = clamp32(int64_t{d.y} + kWorkTop);
  disp_blit_bitmap(&d, BLIT_VIDEO);
}

void disp_blit_bits_area(const uint8_t* image, int32_t x, int32_t y, int32_t width, int32_t height) {
  if (!image) return;
  BitmapDesc d{};
  d.x = x;
  d.y = y;
  d.width = width;
  d.height = height;
  d.format = BITMAP_BITS;
  d.data = image;
  d.set_colour = 0;
  d.clear_colour = 7;
  d.transparent = kNoTransparency;
  d.op = 1;
  disp_blit_bitmap_area(&d);
}

void disp_draw_icon(const uint8_t* data, int32_t x, int32_t y, int32_t width, int32_t height) {
  if (!data) return;
  BitmapDesc d{x, y, 0, 0, width, height, BITMAP_NIBBLES, data, 0, 7, 15, 0, 1, 0};
  disp_blit_bitmap(&d, BLIT_VIDEO);
}
