#pragma once
// The small samples beside colour and style names: colour swatches, the
// Clear icon and the mark samples.
#include <cstdint>

// The Clear icon: 24 x 18 pixels, one hex digit (palette index) a pixel.
constexpr int kClearIconWidth = 24, kClearIconHeight = 18;
extern const char* const kClearIcon[kClearIconHeight];
// Draws the Clear icon opaque with its top-left pixel at work-area (x, y).
void colour_clear_icon_draw(int x, int y);

// A swatch of `width` at work-area (x, y), 18 rows: a palette colour
// (half-tone with the flag), Auto (253) stripes, Clear (254; the icon at
// width 23) or Mix (252), in black outlines.
void popup_colour_swatch(int x, int y, int width, uint32_t code, int halftone);
// The mark sample of a value at x 272, row y; the mixed mark (7) with "Mix"
// over it.
void popup_mark_sample(int y, int value);
