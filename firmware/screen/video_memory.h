#pragma once
// The calculator screen as the firmware sees it: the 16-colour palette, the
// 3-bit colour codes, checked pixel access and the single-pixel and row
// primitives. Whole-screen rows are 0..215; work-area y is row - 24.
#include <cstdint>
#include <climits>

#include "host/core/calc_ram.h"
#include "host/core/screen_palette.h"

constexpr int kWorkTop = 24;       // first row of the work area
constexpr int kWorkHeight = 192;   // rows of the work area
constexpr uint16_t kWhite = 0xFFFF;

// The palette colour of an index (only its low 4 bits count).
inline uint16_t palette_colour(int index) { return kScreenPalette[index & 15]; }

// The 3-bit code of an RGB565 value: the top bits of red, green and blue.
inline uint8_t colour_code(uint16_t v) {
  return static_cast<uint8_t>(((v >> 15) & 1) * 4 + ((v >> 10) & 1) * 2 + ((v >> 4) & 1));
}

// Positions are taken as 64-bit so that y + 24 of any 32-bit y is exact.
inline bool video_on_screen(int64_t x, int64_t row) {
  return x >= 0 && x < kScreenWidth && row >= 0 && row < kScreenHeight;
}
inline bool video_in_work_area(int64_t x, int64_t y) {
  return x >= 0 && x < kScreenWidth && y >= 0 && y < kWorkHeight;
}
// A 64-bit coordinate brought into 32 bits; values cut off stay off the screen.
inline int32_t clamp32(int64_t v) {
  return v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : static_cast<int32_t>(v);
}

// Unchecked access: callers have checked the position.
inline uint16_t video_read(int x, int row) {
  const uint8_t* p = g_video_memory + (row * kScreenWidth + x) * 2;
  return static_cast<uint16_t>(p[0] << 8 | p[1]);
}
// A pixel's two bytes, high first, at a place in video memory.
inline void video_store(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v >> 8);
  p[1] = static_cast<uint8_t>(v);
}
inline void video_write(int x, int row, uint16_t v) { video_store(g_video_memory + (row * kScreenWidth + x) * 2, v); }

// Pixels x1..x2 of a whole-screen row in one colour, unchecked: callers
// have clipped the span to the screen.
void video_fill_span(int x1, int x2, int row, uint16_t v);

// Sends one pixel to the host's screen copy (host message 0x806A) and waits
// until the host has painted it.
void video_notify_host(int x, int row, uint16_t colour);

// Single pixels in work-area coordinates; positions off the screen are skipped.
void disp_set_pixel(int32_t x, int32_t y, int colour_index);
void disp_set_pixel_notify(int32_t x, int32_t y, int colour_index);
// Sends a pixel at whole-screen (x, row) to the host only.
void disp_send_pixel(int32_t x, int32_t row, uint16_t rgb565);
// Reads: 0xFFFF (white) and code 7 off the screen.
uint16_t disp_get_pixel(int32_t row, int32_t x);
uint8_t disp_get_pixel_code(int32_t y, int32_t x);

// Whole rows: area 0 rows 24-215, 1 rows 24-190, 2 and 3 rows 0-215;
// other areas are ignored.
void disp_fill_rows(int area, uint16_t rgb565);
void disp_clear_work_area(int colour_index);
