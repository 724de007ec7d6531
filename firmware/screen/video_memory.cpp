/*
 * Draws, reads and fills pixels straight in g_video_memory, two bytes a pixel with the high byte
 * first. The single-pixel calls test the position before an address is computed, since the helpers
 * beneath them do not. Work-area y gains kWorkTop to become a row, while disp_get_pixel and
 * disp_send_pixel take the row as given. Plain sets and fills change memory alone; telling the
 * host is a separate step.
 */
#include "firmware/screen/video_memory.h"

#include <algorithm>
#include <cstring>

#include "host/core/host_screen.h"

void video_notify_host(int x, int row, uint16_t colour) { host_send_pixel(x, row, colour); }

void video_fill_span(int x1, int x2, int row, uint16_t v) {
  if (x1 > x2) return;
  uint8_t* start = g_video_memory + (row * kScreenWidth + x1) * 2;
  const size_t bytes = static_cast<size_t>(x2 - x1 + 1) * 2;
  // Seeds one pixel, then copies 2, 4, 8 bytes and so on; for 5 pixels (10 bytes) the last copy is
  // cut to 2. No copy is longer than the part already done, so source and target do not overlap,
  // as memcpy requires.
  video_store(start, v);
  // The span doubles from its own start: a few copies, not a loop per pixel.
  for (size_t done = 2; done < bytes; done *= 2) std::memcpy(start + done, start, std::min(done, bytes - done));
}

void disp_set_pixel(int32_t x, int32_t y, int colour_index) {
  int64_t row = int64_t{y} + kWorkTop;
  if (video_on_screen(x, row)) video_write(x, static_cast<int>(row), palette_colour(colour_index));
}

void disp_set_pixel_notify(int32_t x, int32_t y, int colour_index) {
  int64_t row = int64_t{y} + kWorkTop;
  if (!video_on_screen(x, row)) return;
  uint16_t colour = palette_colour(colour_index);
  video_write(x, static_cast<int>(row), colour);
  video_notify_host(x, static_cast<int>(row), colour);
}

void disp_send_pixel(int32_t x, int32_t row, uint16_t rgb565) {
  if (video_on_screen(x, row)) video_notify_host(x, row, rgb565);
}

uint16_t disp_get_pixel(int32_t row, int32_t x) {
  return video_on_screen(x, row) ? video_read(x, row) : kWhite;
}

uint8_t disp_get_pixel_code(int32_t y, int32_t x) {
  int64_t row = int64_t{y} + kWorkTop;
  return video_on_screen(x, row) ? colour_code(video_read(x, static_cast<int>(row))) : 7;
}

void disp_fill_rows(int area, uint16_t rgb565) {
  int first, last;
  switch (area) {
    case 0: first = 24, last = 215; break;
    case 1: first = 24, last = 190; break;
    case 2:
    case 3: first = 0, last = 215; break;
    default: return;
  }
  uint8_t hi = static_cast<uint8_t>(rgb565 >> 8), lo = static_cast<uint8_t>(rgb565);
  uint8_t* start = g_video_memory + first * kScreenWidth * 2;
  size_t bytes = static_cast<size_t>(last - first + 1) * kScreenWidth * 2;
  // memset repeats a single byte, so it suits just the colours whose two halves match, such as
  // 0xFFFF; 0x001F needs the pair loop.
  if (hi == lo) {
    std::memset(start, hi, bytes);
    return;
  }
  for (size_t i = 0; i < bytes; i += 2) {
    start[i] = hi;
    start[i + 1] = lo;
  }
}

void disp_clear_work_area(int colour_index) { disp_fill_rows(0, palette_colour(colour_index)); }
