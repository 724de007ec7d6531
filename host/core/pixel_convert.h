#pragma once
// Turning a screen pixel (RGB565, high byte first) into the colour painted
// in the window.
#include <cstdint>

struct Rgb8 {
  uint8_t r, g, b;
};

// full_colour 1: exact colours, with RGB565 white painted as pure white;
// 0 (eight colours): each channel becomes 255 or 0 by its top bit.
inline Rgb8 pixel_to_rgb(uint8_t b0, uint8_t b1, int full_colour) {
  Rgb8 c{static_cast<uint8_t>(b0 & 0xF8),
         static_cast<uint8_t>(static_cast<uint8_t>(b0 << 5) | ((b1 >> 3) & 0x1C)),
         static_cast<uint8_t>(b1 << 3)};
  if (!full_colour) {
    c.r = (c.r & 0x80) ? 255 : 0;
    c.g = (c.g & 0x80) ? 255 : 0;
    c.b = (c.b & 0x80) ? 255 : 0;
  } else if (c.r == 248 && c.g == 252 && c.b == 248) {
    c = {255, 255, 255};
  }
  return c;
}
