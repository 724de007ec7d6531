#pragma once
// Rectangle fills, inversion and recolouring.
#include <cstdint>

// A rectangle to fill, whole-screen coordinates, corners in any order.
// Style 1 plain, 2 checkerboard (pixels with x + y even), 4 inverted copy of
// the pixel 24 rows below; any other style fills white.
struct FillRectDesc {
  int32_t x1, y1, x2, y2;
  uint8_t style;
};

enum FillTarget : int { FILL_VIDEO = 1, FILL_HOST = 2 };

// Fills the rectangle into the video memory (target bit 0) and/or sends each
// filled pixel to the host (bit 1). A rectangle that reaches outside the
// screen draws nothing.
void disp_fill_rect(const FillRectDesc* rect, int target, uint16_t rgb565);
// Work-area coordinates, palette colour, into the video memory.
void disp_fill_rect_area(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t style, int colour_index);
void disp_clear_rect(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// On the 128 x 64 grid of older screens (each cell 3 x 3 pixels).
void disp_clear_rect_x3(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// Bitwise NOT of every pixel; pixels outside the work area are skipped.
void disp_invert_rect(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// Every pixel whose colour code is in `codes` takes the palette colour at the
// same place of `colours` (first match wins). Nothing when y1 > y2 or x1 > x2.
void disp_recolor_rect(int32_t y1, int32_t y2, int32_t x1, int32_t x2, const uint8_t* codes,
                       const uint8_t* colours, int32_t count);
