/*
 * Unpacks nibble, bit or RGB565 pixel data and composes it onto a pixel surface. bitmap_draw
 * settles the clipping once, then has each visible row decoded into a stack buffer and takes each
 * pixel through the key test, effect, op and alpha mix in that order. Single-pixel reads share the
 * same row decoder, and the examination icon is a fixed descriptor passed to bitmap_draw.
 */
#include "bitmap/bitmap.h"

#include <algorithm>

#include "bitmap/draw_blend.h"
#include "host/core/calc_ram.h"
#include "host/core/host_screen.h"
#include "host/core/screen_palette.h"

namespace {
constexpr uint16_t kWhite = 0xFFFF;

uint16_t palette_colour(int index) { return kScreenPalette[index & 15]; }

// Counted in pixels, not bytes, and rounded so that a row starts on a byte boundary: width 17
// gives 18 for nibbles and 24 for bits.
int64_t row_stride(const BitmapDesc* d) {
  int64_t w = d->width;
  switch (d->format) {
    case BITMAP_NIBBLES:
      return (w + 1) & ~int64_t{1};
    case BITMAP_BITS:
      return (w + 7) & ~int64_t{7};
    default:
      return w;
  }
}

// Source pixels first .. first + count - 1 of one row as RGB565; the caller
// has clipped them to the bitmap. A row at a time: the status bar's icons
// are drawn before every key read.
void decode_row(const BitmapDesc* d, int64_t row, int64_t first, int count, uint16_t* out) {
  const int64_t base = row * row_stride(d) + first;
  const uint8_t* data = d->data;
  switch (d->format) {
    case BITMAP_NIBBLES:
      for (int i = 0; i < count; ++i) {
        const int64_t index = base + i;
        const uint8_t byte = data[index / 2];
        out[i] = palette_colour(index % 2 ? byte & 15 : byte >> 4);
      }
      return;
    case BITMAP_RGB565:
      for (int i = 0; i < count; ++i)
        out[i] = static_cast<uint16_t>(data[2 * (base + i)] << 8 | data[2 * (base + i) + 1]);
      return;
    case BITMAP_BITS: {
      const uint16_t set = palette_colour(d->set_colour), clear = palette_colour(d->clear_colour);
      for (int i = 0; i < count; ++i) {
        const int64_t index = base + i;
        out[i] = (data[index / 8] >> (7 - index % 8)) & 1 ? set : clear;
      }
      return;
    }
    default:
      std::fill_n(out, count, uint16_t{0});
  }
}

uint16_t apply_op(uint16_t v, uint16_t under, uint8_t op) {
  switch (op) {
    case 2:
      return v | under;
    case 3:
      return v & under;
    case 4:
      return v ^ under;
    default:
      return v;
  }
}
}  // namespace

uint16_t disp_bitmap_pixel(const BitmapDesc* d, int32_t column, int32_t row) {
  if (!d || !d->data || column < 0 || row < 0 || column >= d->width || row >= d->height) return 0;
  uint16_t v;
  decode_row(d, row, column, 1, &v);
  return v;
}

void bitmap_draw(const BitmapDesc* d, const BitmapSurface& surface) {
  if (!d || !d->data) return;
  int64_t sx = d->source_x, sy = d->source_y;
  if (sx < 0 || sy < 0 || sx >= d->width || sy >= d->height) sx = sy = 0;
  if (d->x < 0 || d->x >= kScreenWidth || d->y < 0 || d->y >= kScreenHeight) return;
  if (d->width <= 0 || d->height <= 0) return;
  // Exclusive ends: x 10, width 16 and source_x 4 draw columns 10 to 21. With the checks above, a
  // row never exceeds the source buffer.
  int end_x = static_cast<int>(std::min<int64_t>(d->x + d->width - sx, kScreenWidth));
  int end_y = static_cast<int>(std::min<int64_t>(d->y + d->height - sy, kScreenHeight));
  bool has_key = d->transparent != kNoTransparency;
  // The key is matched as a decoded colour, so an RGB565 pixel or another index of the same colour
  // is skipped too.
  uint16_t key = has_key ? palette_colour(d->transparent) : kWhite;
  // Op 1 without alpha ignores the pixel underneath, so the read is saved.
  bool read_under = surface.read && (d->op != 1 || d->alpha > 0);
  uint16_t source[kScreenWidth];
  for (int r = d->y; r < end_y; ++r) {
    decode_row(d, r - d->y + sy, sx, end_x - d->x, source);
    for (int c = d->x; c < end_x; ++c) {
      uint16_t v = source[c - d->x];
      if (has_key && v == key) continue;
      // The halftone checkerboard follows screen coordinates; its odd squares are written in the
      // key colour, or white without one, since the key test is already past.
      if (d->effect == EFFECT_INVERT)
        v = static_cast<uint16_t>(~v);
      else if (d->effect == EFFECT_HALFTONE && ((c + r) & 1))
        v = key;
      uint16_t under = read_under ? surface.read(c, r) : 0;
      surface.write(c, r, disp_blend(under, apply_op(v, under, d->op), d->alpha));
    }
  }
}

void disp_draw_exam_icon_host(const uint8_t* data, uint8_t format) {
  if (!data) {
    for (int row = 0; row <= 22; ++row)
      for (int x = 343; x <= 359; ++x) host_send_pixel(x, row, kWhite);
    return;
  }
  BitmapDesc d{343, 0, 0, 0, 16, 22, format, data, 0, 7, 15, 0, 1, 0};
  bitmap_draw(&d, {nullptr, host_send_pixel});
}
