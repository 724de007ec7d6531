/*
 * Mixes two RGB565 colours per channel on an eight-bit scale with zero low bits.
 */
#include "bitmap/draw_blend.h"

uint16_t disp_blend(uint16_t under, uint16_t colour, int32_t percent) {
  if (percent <= 0) return colour;
  if (percent >= 100) return under;
  auto mix = [percent](int c, int u) { return (c * (100 - percent) + u * percent) / 100; };
  int r = mix((colour >> 8) & 0xF8, (under >> 8) & 0xF8);
  int g = mix((colour >> 3) & 0xFC, (under >> 3) & 0xFC);
  int b = mix((colour & 0x1F) << 3, (under & 0x1F) << 3);
  // White over black at 50 percent: 124, 126, 124 truncate to 0x7BEF.
  return static_cast<uint16_t>(((r & 0xF8) << 8) | ((g & 0xFC) << 3) | (b >> 3));
}
