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

bool ink(const uint8_t* glyph, int x, int y) {
  if (x < 0 || x >= kGlyphWidth || y < 0 || y >= kGlyphRows) return false;
  return (glyph[y * kRowBytes + x / 8] >> (7 - x % 8)) & 1;
}

// Paper around the ink first, then the ink; work-area pixels outside the
// screen are dropped by disp_set_pixel.
void draw_mark(unsigned code, int x, int y) {
  const uint8_t* glyph = font_glyph_large(code, nullptr);
  if (!glyph) return;
  for (int gy = -1; gy <= kGlyphRows; ++gy)
    for (int gx = -1; gx <= kGlyphWidth; ++gx) {
      if (ink(glyph, gx, gy)) continue;
      bool edge = false;
      for (int dy = -1; dy <= 1 && !edge; ++dy)
        for (int dx = -1; dx <= 1 && !edge; ++dx) edge = ink(glyph, gx + dx, gy + dy);
      if (edge) disp_set_pixel(x + gx, y + gy, kWhite);
    }
  for (int gy = 0; gy < kGlyphRows; ++gy)
    for (int gx = 0; gx < kGlyphWidth; ++gx)
      if (ink(glyph, gx, gy)) disp_set_pixel(x + gx, y + gy, kBlack);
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
