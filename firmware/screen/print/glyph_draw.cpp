#include "firmware/screen/print/glyph_draw.h"

#include <algorithm>
#include <cstring>

#include "firmware/screen/print/draw_mode.h"
#include "firmware/screen/video_memory.h"

namespace {
inline bool glyph_bit(const uint8_t* glyph, int stride, int col, int row) {
  return (glyph[row * stride + (col >> 3)] >> (7 - (col & 7))) & 1;
}

// Work-area y (or screen row with the screen-rows bit) to a screen row;
// false when the pixel lies outside what the mode may draw on.
inline bool target_row(int64_t y, bool screen_rows, int& row) {
  if (screen_rows) {
    if (y < 0 || y >= kScreenHeight) return false;
    row = static_cast<int>(y);
  } else {
    if (y < 0 || y >= kWorkHeight) return false;
    row = static_cast<int>(y) + kWorkTop;
  }
  return true;
}

void put_pixel(uint16_t colour, int64_t y, int64_t x, bool screen_rows, uint8_t* code_image) {
  int row;
  if (x < 0 || x >= kScreenWidth || !target_row(y, screen_rows, row)) return;
  if (code_image) {
    int image_row = row - kWorkTop;  // code images hold the work area
    if (image_row < 0) return;
    uint8_t& b = code_image[(image_row * kScreenWidth + x) / 2];
    uint8_t code = colour_code(colour);
    b = (x & 1) ? static_cast<uint8_t>((b & 0xF0) | code) : static_cast<uint8_t>((b & 0x0F) | code << 4);
  } else {
    video_write(static_cast<int>(x), row, colour);
  }
}

// The medium, small and code-page drawers share their colour rules.
struct GlyphColours {
  bool transparent, reverse;
  uint16_t fg, bg;
  GlyphColours(int mode, uint16_t f, uint16_t b)
      : transparent(mode & GLYPH_TRANSPARENT), reverse(mode & GLYPH_REVERSE), fg(f), bg(b) {
    if (mode & GLYPH_NOT) fg = static_cast<uint16_t>(~fg), bg = static_cast<uint16_t>(~bg);
  }
  // False when the pixel is left as it is.
  bool pick(bool ink, uint16_t& out) const {
    if (transparent) {
      if (ink == reverse) return false;
      out = fg;
      return true;
    }
    out = (ink != reverse) ? fg : bg;
    return true;
  }
};

// Rows first_row..rows-1 of a glyph of glyph_width at (x, y + row); rows
// outside 0..glyph_rows-1 and columns at or beyond glyph_width are paper.
void draw_bits(int64_t y, int64_t x, const uint8_t* glyph, int glyph_width, int glyph_rows, int first_row, int rows,
               int cell_width, const GlyphColours& c, bool screen_rows, uint8_t* code_image) {
  int stride = (glyph_width + 7) / 8;
  for (int r = first_row; r < rows; ++r) {
    for (int col = 0; col < cell_width; ++col) {
      bool ink = glyph && r >= 0 && r < glyph_rows && col < glyph_width && glyph_bit(glyph, stride, col, r);
      uint16_t colour;
      if (c.pick(ink, colour)) put_pixel(colour, y + r, x + col, screen_rows, code_image);
    }
  }
}

// The large font's cells: 18 x 24, three bytes a row.
constexpr int kLargeWidth = 18, kLargeRows = 24, kLargeRowBytes = 3;

// The video bytes of four pixels for each half byte of glyph bits (its
// high bit the leftmost pixel), in one ink and paper.
struct InkQuads {
  uint8_t bytes[16][8] = {};
  InkQuads() = default;
  InkQuads(uint16_t ink, uint16_t paper) {
    for (int v = 0; v < 16; ++v) {
      video_store(bytes[v], v & 8 ? ink : paper);
      video_store(bytes[v] + 2, v & 4 ? ink : paper);
      video_store(bytes[v] + 4, v & 2 ? ink : paper);
      video_store(bytes[v] + 6, v & 1 ? ink : paper);
    }
  }
  // All 18 pixels of a row: four half bytes, then the top two bits of the fifth.
  void put_row(uint8_t* p, const uint8_t* row) const {
    std::memcpy(p, bytes[row[0] >> 4], 8);
    std::memcpy(p + 8, bytes[row[0] & 15], 8);
    std::memcpy(p + 16, bytes[row[1] >> 4], 8);
    std::memcpy(p + 24, bytes[row[1] & 15], 8);
    std::memcpy(p + 32, bytes[row[2] >> 4], 4);
  }
};

int medium_pad(int mode) {
  int group = mode & 0x30;
  return group == 0x10 ? 3 : group == 0x20 ? 6 : 0;
}
}  // namespace

void font_put_code_pixel(uint16_t colour, int y, int x, int mode, uint8_t* code_image) {
  put_pixel(colour, y, x, mode & GLYPH_SCREEN_ROWS, code_image);
}

void disp_draw_glyph(int mode, int x, int y, const uint8_t* glyph, uint16_t fg, uint16_t bg) {
  if (!glyph) return;
  if (mode & DRAW_INVERT_FG) fg = static_cast<uint16_t>(~fg);
  bool reverse = mode & DRAW_REVERSE, transparent = mode & DRAW_TRANSPARENT, screen = mode & DRAW_SCREEN_ROWS;
  uint16_t ink = reverse ? bg : fg, paper = reverse ? fg : bg;
  // Most text on the screen is drawn here: clipped once per glyph, not per
  // pixel, and a whole opaque row copied four pixels at a time.
  const int first_col = static_cast<int>(std::clamp<int64_t>(-int64_t{x}, 0, kLargeWidth));
  const int end_col = static_cast<int>(std::clamp<int64_t>(int64_t{kScreenWidth} - x, 0, kLargeWidth));
  if (first_col >= end_col) return;
  const bool whole_rows = !transparent && first_col == 0 && end_col == kLargeWidth;
  InkQuads quads;
  if (whole_rows) quads = InkQuads(ink, paper);
  for (int r = 0; r < kLargeRows; ++r) {
    int row;
    if (!target_row(int64_t{y} + r, screen, row)) continue;
    const uint8_t* bytes = glyph + r * kLargeRowBytes;
    uint8_t* p = g_video_memory + (row * kScreenWidth + x + first_col) * 2;
    if (whole_rows) {
      quads.put_row(p, bytes);
      continue;
    }
    const uint32_t bits = uint32_t{bytes[0]} << 16 | uint32_t{bytes[1]} << 8 | bytes[2];
    for (int col = first_col; col < end_col; ++col, p += 2) {
      const bool bit = (bits >> (23 - col)) & 1;
      if (transparent) {
        // Only the ink side is drawn: set bits, or clear bits with reverse.
        if (bit == reverse) continue;
        video_store(p, reverse ? bg : fg);
      } else {
        video_store(p, bit ? ink : paper);
      }
    }
  }
}

void glyph_draw_medium_cell(int y, int mode, int x, const uint8_t* glyph, int glyph_width, int cell_width,
                            uint16_t fg, uint16_t bg, uint8_t* code_image) {
  GlyphColours c(mode, fg, bg);
  draw_bits(y, x, glyph, glyph_width, 18, -medium_pad(mode), 18, cell_width, c, mode & GLYPH_SCREEN_ROWS,
            code_image);
}

void font_draw_glyph_medium(int y, int mode, int x, const uint8_t* glyph, int width, uint16_t fg, uint16_t bg,
                            uint8_t* code_image) {
  glyph_draw_medium_cell(y, mode, x, glyph, width, width, fg, bg, code_image);
}

void glyph_draw_small_cell(int y, int mode, int x, const uint8_t* glyph, int glyph_width, int cell_width,
                           uint16_t fg, uint16_t bg, uint8_t* code_image) {
  GlyphColours c(mode, fg, bg);
  draw_bits(y, x, glyph, glyph_width, 10, 0, 10, cell_width, c, mode & GLYPH_SCREEN_ROWS, code_image);
}

void font_draw_glyph_small(int y, int mode, int x, const uint8_t* glyph, int width, uint16_t fg, uint16_t bg,
                           uint8_t* code_image) {
  glyph_draw_small_cell(y, mode, x, glyph, width, width, fg, bg, code_image);
}

void glyph_draw_codepage_cell(int y, int x, const uint8_t* glyph, int mode, int glyph_width, int cell_width,
                              int height, uint16_t fg, uint16_t bg, uint8_t* code_image) {
  GlyphColours c(mode, fg, bg);
  draw_bits(y, x, glyph, glyph_width, height, 0, height, cell_width, c, mode & GLYPH_SCREEN_ROWS, code_image);
}

void font_draw_glyph_codepage(int y, int x, const uint8_t* glyph, int mode, int width, int height, uint16_t fg,
                              uint16_t bg, uint8_t* code_image) {
  glyph_draw_codepage_cell(y, x, glyph, mode, width, width, height, fg, bg, code_image);
}

void font_draw_label_glyph(int y, int x, const uint8_t* glyph, int width, uint16_t colour) {
  if (!glyph) return;
  int stride = (width + 7) / 8;
  for (int r = 0; r < 16; ++r)
    for (int col = 0; col < width; ++col)
      if (glyph_bit(glyph, stride, col, r)) put_pixel(colour, int64_t{y} + r, int64_t{x} + col, false, nullptr);
}

int font_map_mode(int medium_print_mode) {
  int m = medium_print_mode & ~kMediumWhiteOffset;
  int group = m & ~3, low = m & 3;
  if ((group != 0 && group != 16 && group != 32) || m < 0) return 16;
  static const int kSwap[4] = {0, 2, 1, 3};
  return group | kSwap[low];
}

int font_small_print_mode(int mode) {
  switch (mode) {
    case 16: case 0: case 32: return 0;
    case 17: case 1: case 33: return 2;
    case 18: case 2: case 34: return 1;
    case 19: case 3: case 35: return 3;
    case 20: return 4;
    default: return 0;
  }
}

int draw_mode_to_codepage(int draw_mode) {
  int m = 0;
  if (draw_mode & DRAW_REVERSE) m |= GLYPH_REVERSE;
  if (draw_mode & DRAW_INVERT_FG) m |= GLYPH_NOT;
  if (draw_mode & DRAW_TRANSPARENT) m |= GLYPH_TRANSPARENT;
  if (draw_mode & DRAW_SCREEN_ROWS) m |= GLYPH_SCREEN_ROWS;
  return m;
}
