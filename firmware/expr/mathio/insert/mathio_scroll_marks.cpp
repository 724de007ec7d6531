// The scroll marks of a 2-D line: triangles of the large font's 0xE6 page,
// drawn in black with a one-pixel white outline so that they stay readable
// over the expression they cover.
#include "firmware/expr/mathio/insert/mathio_scroll_marks.h"

#include "firmware/expr/mathio/layout/mathio_layout.h"
#include "firmware/screen/fonts/font_glyph.h"
#include "firmware/screen/video_memory.h"

namespace {
constexpr int kGlyphWidth = 18, kGlyphRows = 24, kRowBytes = 3;
constexpr int kBlack = 0, kWhite = 7;
constexpr int kRightMarkX = 359;
constexpr int kVerticalMarkX = 182;
constexpr int kDownMarkY = 148;

// A glyph row as a mask: column gx (-1..18, the glyph and a column either
// side) at bit 18 - gx; columns past the glyph's width hold no ink.
uint32_t ink_row(const uint8_t* glyph, int y) {
  const uint8_t* b = glyph + y * kRowBytes;
  const uint32_t bits = uint32_t{b[0]} << 16 | uint32_t{b[1]} << 8 | b[2];  // column gx at bit 23 - gx
  return bits >> 6 << 1;
}
bool at(uint32_t mask, int gx) { return (mask >> (kGlyphWidth - gx)) & 1; }

// Paper around the ink first, then the ink; work-area pixels outside the
// screen are dropped by disp_set_pixel. The paper is every pixel next to
// ink (the eight around it), found row by row on masks.
void draw_mark(unsigned code, int x, int y) {
  const uint8_t* glyph = font_glyph_large(code, nullptr);
  if (!glyph) return;
  uint32_t rows[kGlyphRows + 4] = {};  // row gy at gy + 2, two empty rows either side
  for (int gy = 0; gy < kGlyphRows; ++gy) rows[gy + 2] = ink_row(glyph, gy);
  for (int gy = -1; gy <= kGlyphRows; ++gy) {
    const uint32_t near = rows[gy + 1] | rows[gy + 2] | rows[gy + 3];
    const uint32_t edge = (near | near << 1 | near >> 1) & ~rows[gy + 2];
    for (int gx = -1; gx <= kGlyphWidth; ++gx)
      if (at(edge, gx)) disp_set_pixel(x + gx, y + gy, kWhite);
  }
  for (int gy = 0; gy < kGlyphRows; ++gy)
    for (int gx = 0; gx < kGlyphWidth; ++gx)
      if (at(rows[gy + 2], gx)) disp_set_pixel(x + gx, y + gy, kBlack);
}
}  // namespace

void mathio_draw_scroll_marks(const MathScrollMarks& marks, int x_start, int line_top, int top_limit) {
  int y = line_top;
  if (y < top_limit) y = top_limit;
  if (y > kMathClipBottom - kGlyphRows) y = kMathClipBottom - kGlyphRows;
  if (marks.left) draw_mark(kMathMarkLeft, x_start, y);
  if (marks.right) draw_mark(kMathMarkRight, kRightMarkX, y);
  if (marks.up) draw_mark(kMathMarkUp, kVerticalMarkX, top_limit);
  if (marks.down) draw_mark(kMathMarkDown, kVerticalMarkX, kDownMarkY);
}
