#pragma once
// Code images: the work area packed into 3-bit colour codes, two pixels a
// byte (first pixel in the high nibble), row after row with no padding.
#include <cstdint>

constexpr int kScreenNibbleBytes = 384 * 192 / 2;  // 36,864

// The whole work area into `buffer` (kScreenNibbleBytes bytes).
void disp_save_screen_nibbles(uint8_t* buffer);
// A work-area rectangle (corners in any order) into `buffer`, which holds
// (pixels + 1) / 2 bytes; an odd last pixel leaves the low nibble 0. Nothing
// is written when the rectangle reaches outside the work area.
void disp_save_rect_nibbles(uint8_t* buffer, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
