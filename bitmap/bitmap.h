#pragma once
// Bitmaps in three pixel formats, drawn with transparency, an effect, an op
// and alpha onto a pixel surface: the firmware's video memory
// (firmware/screen/bitmap_blit.h) or the host's screen copy. Coordinates are
// whole-screen.
#include <cstdint>

// Where a bitmap is drawn: `read` gives the pixel underneath (null: none is
// read and 0 stands for it), `write` takes every drawn pixel.
struct BitmapSurface {
  uint16_t (*read)(int x, int row);
  void (*write)(int x, int row, uint16_t rgb565);
};
struct BitmapDesc;

// Draws the bitmap clipped to the screen (nothing when its position lies
// outside; a source position outside the bitmap counts as 0, 0).
void bitmap_draw(const BitmapDesc* desc, const BitmapSurface& surface);
// The RGB565 value of one source pixel; 0 for an unknown format or a
// position outside the bitmap.
uint16_t disp_bitmap_pixel(const BitmapDesc* desc, int32_t column, int32_t row);
// The 16 x 22 examination icon at (343, 0) of the host's screen copy only;
// null data whitens that place (x 343..359, rows 0..22).
void disp_draw_exam_icon_host(const uint8_t* data, uint8_t format);

enum BitmapFormat : uint8_t {
  BITMAP_NIBBLES = 1,  // 4 bits a palette index, high nibble first, rows of even pixels
  BITMAP_RGB565 = 2,   // high byte first, rows not padded
  BITMAP_BITS = 3,     // 1 bit a pixel, most significant first, rows of 8 pixels
};
enum BitmapEffect : uint8_t { EFFECT_INVERT = 2, EFFECT_HALFTONE = 3 };
constexpr uint8_t kNoTransparency = 255;

struct BitmapDesc {
  int32_t x, y;                // whole-screen position of the drawn part
  int32_t source_x, source_y;  // first column and row drawn (outside: 0, 0)
  int32_t width, height;       // of the whole bitmap
  uint8_t format;
  const uint8_t* data;
  uint8_t set_colour, clear_colour;  // palette indices of format 3's 1 and 0 bits
  uint8_t transparent;               // palette index not drawn; 255 none
  uint8_t effect;
  uint8_t op;     // 1 set, 2 OR, 3 AND, 4 XOR
  int32_t alpha;  // percent of the pixel underneath shown
};
