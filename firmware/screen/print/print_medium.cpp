// The medium and small printers.
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/fonts/font_glyph.h"
#include "firmware/screen/print/draw_mode.h"
#include "firmware/screen/print/glyph_draw.h"
#include "firmware/screen/print/print_trace.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/video_memory.h"

namespace {
// Lets a glyph that begins up to 31 pixels left of the screen still show its right part.
// Characters outside this window are not drawn but still advance x.
bool on_screen_x(int64_t x) { return x > -32 && x < kScreenWidth; }
}  // namespace

int font_print_medium(int* x, int y, const char* text, int mode, int x_limit, uint16_t fg, uint16_t bg, int draw,
                      uint8_t* code_image) {
  // Without a text *x stays unchanged, and the result only tells whether it already lies within
  // the screen.
  if (!text) return *x <= kScreenWidth;
  if (font_fetcher16_kind()) {
    int yy = y;
    // Only mode bits 1, 2, 4 and 64 are passed on to the code-page printer; the others are dropped
    // here.
    font_print_codepage(&yy, x, text, mode & (1 | 2 | 4 | 64), x_limit, fg, bg, draw, code_image, 1);
    return *x <= kScreenWidth;
  }
  PrintTraceScope trace;
  if (draw) trace.record(*x, (mode & GLYPH_SCREEN_ROWS) ? y : y + kWorkTop, "medium", text);
  int64_t px = *x;
  for (const char* p = text; *p; p = str_next_char(p)) {
    int w = 0;
    const uint8_t* glyph = font_glyph_medium(str_char_code(p), &w);
    if (!glyph) break;
    int cell = w < 1 ? 12 : w;
    // The whole cell has to fit, unlike in the large printer: with limit 30 and 12-pixel cells
    // from x 0, two are drawn, the third would end at 36, and *x becomes 24.
    if (x_limit != -1 && px + cell > x_limit) break;
    if (draw && on_screen_x(px)) glyph_draw_medium_cell(y, mode, static_cast<int>(px), glyph, w, cell, fg, bg, code_image);
    px += cell;
  }
  *x = clamp32(px);
  return *x <= kScreenWidth;
}

int font_print_small(int* x, int* y, const char* text, int mode, int pitch, uint16_t fg, uint16_t bg, int draw,
                     uint8_t* code_image) {
  if (!text) return *x;
  bool second = mode & GLYPH_SMALL2;
  // The bit that selects the second small font has done its work in the glyph lookup, so it is
  // removed before the mode reaches the cell drawer.
  int drawer_mode = mode & ~GLYPH_SMALL2;
  PrintTraceScope trace;
  if (draw) trace.record(*x, (mode & GLYPH_SCREEN_ROWS) ? *y : *y + kWorkTop, second ? "small2" : "small", text);
  int64_t px = *x;
  for (const char* p = text; *p; p = str_next_char(p)) {
    int w = 0;
    unsigned code = str_char_code(p);
    const uint8_t* glyph = second ? font_glyph_small2(code, &w) : font_glyph_small(code, &w);
    if (!glyph) break;
    int width = w < 1 ? 8 : w;
    // A pitch of 0 counts as a real advance and puts all characters at the same x; only a negative
    // pitch selects the glyph's own width.
    int advance = pitch >= 0 ? pitch : width;
    // The cell covers the larger of both: pitch 10 with width 8 gives a 10-pixel cell without a
    // gap, while pitch 6 gives an 8-pixel cell that the next character overlaps by 2.
    int cell = advance > width ? advance : width;
    if (draw && on_screen_x(px))
      glyph_draw_small_cell(*y, drawer_mode, static_cast<int>(px), glyph, w, cell, fg, bg, code_image);
    px += advance;
  }
  *x = clamp32(px);
  return *x;
}

int font_print_label(int* x, int* y, const char* text, int x_limit, uint16_t colour, int draw) {
  if (!text) return *x <= kScreenWidth;
  PrintTraceScope trace;
  if (draw) trace.record(*x, *y + kWorkTop, "label", text);
  int64_t px = *x;
  for (const uint8_t* p = reinterpret_cast<const uint8_t*>(text); *p;) {
    // Only 0xE5 and 0xE6 lead two-byte characters in this font.
    unsigned code = *p;
    // A lead byte right before the terminator is looked up alone, so p cannot step over the end of
    // the text.
    if ((code == 0xE5 || code == 0xE6) && p[1]) {
      code = code << 8 | p[1];
      p += 2;
    } else {
      ++p;
    }
    int w = 0;
    const uint8_t* glyph = font_glyph_label(code, &w);
    if (!glyph) break;
    // Here the limit is inclusive and concerns the start only: a character beginning exactly at
    // x_limit is still drawn, whatever its width.
    if (x_limit != -1 && px > x_limit) break;
    if (draw && on_screen_x(px)) font_draw_label_glyph(*y, static_cast<int>(px), glyph, w, colour);
    px += w < 1 ? 12 : w;
  }
  *x = clamp32(px);
  return *x <= kScreenWidth;
}
