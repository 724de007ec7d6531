#pragma once
// Bitmaps (bitmap/bitmap.h) drawn into the video memory or straight to the
// host's screen copy.
#include <cstdint>

#include "bitmap/bitmap.h"

enum BlitTarget : int { BLIT_VIDEO = 1, BLIT_HOST = 2 };

// Target 1 draws into the video memory; any other value sends each drawn
// pixel to the host instead (target 2 takes the pixel underneath as 0).
void disp_blit_bitmap(const BitmapDesc* desc, int target);
// The descriptor's y in work-area coordinates; into the video memory.
void disp_blit_bitmap_area(const BitmapDesc* desc);
// A format 1 icon whose colour 15 is transparent, at whole-screen (x, y).
void disp_draw_icon(const uint8_t* data, int32_t x, int32_t y, int32_t width, int32_t height);
// A one-bit image (bit 1 black, 0 white, rows of 8 pixels) at work-area
// (x, y), into the video memory.
void disp_blit_bits_area(const uint8_t* image, int32_t x, int32_t y, int32_t width, int32_t height);
