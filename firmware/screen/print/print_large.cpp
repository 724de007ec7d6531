// disp_print_xy: the large-font printer every cursor and popup text goes
// through.
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/fonts/font_glyph.h"
#include "firmware/screen/print/draw_mode.h"
#include "firmware/screen/print/glyph_draw.h"
#include "firmware/screen/print/print_trace.h"
#include "firmware/screen/print/text_cursor.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/video_memory.h"

namespace {
// The advance of every large glyph and the step of the left and right control codes, so a move
// left lands exactly on the previous character.
constexpr int kGlyph = 18;

// Walks a text as the large printer does; `draw` false only measures.
int large_walk(int x, int y, const char* text, int mode, int x_limit, uint16_t fg, uint16_t bg, bool draw) {
  // Nothing can be drawn from here, and returning before the walk also means that newline codes in
  // the text leave the cursor alone.
  if (x >= kScreenWidth) return x;
  int64_t px = x, py = y;
  const char* p = text;
  bool ended = false;
  while (py < kWorkHeight) {
    unsigned code = 0;
    if (!ended) {
      code = str_char_code(p);
      if (code == 0) {
        if (x_limit == -1) break;
        ended = true;  // clear the rest of the field with blanks
      } else {
        p = str_next_char(p);
      }
    }
    // The limit is tested against the start of a character, so the last one may reach past it:
    // from x 0 with limit 20, glyphs go at 0 and 18 and the end x is 36.
    if (x_limit != -1 && px >= x_limit) break;
    if (ended && px < -kGlyph) {  // blanks left of the screen draw nothing
      // Jumps in whole cells, so the blanks keep their 18-pixel grid: px -100 gives 99 / 18 = 5
      // cells, hence -10.
      px += (-kGlyph - px + kGlyph - 1) / kGlyph * kGlyph;
      continue;
    }
    switch (code) {
      case CTRL_LEFT: px -= kGlyph; continue;
      case CTRL_RIGHT: px += kGlyph; continue;
      case CTRL_HOME: px = 0; continue;
      case CTRL_NEWLINE:
        // x stays where it is; only CTRL_HOME returns it to 0. The cursor row moves even when the
        // walk only measures.
        py += 24;
        if (disp_cursor_row() + 1 < kCursorRows) disp_set_cursor(disp_cursor_column(), disp_cursor_row() + 1);
        continue;
      default: break;
    }
    const uint8_t* glyph = font_glyph_large(code, nullptr);
    if (!glyph) break;
    if (draw) disp_draw_glyph(mode, clamp32(px), clamp32(py), glyph, fg, bg);
    px += kGlyph;
    if (px >= kScreenWidth) break;
  }
  return clamp32(px);
}
}  // namespace

int disp_print_xy(int x, int y, const char* text, int mode, int x_limit, uint16_t fg, uint16_t bg, int draw) {
  if (!text) return x;
  int kind = font_fetcher24_kind();
  if (kind == 1 || kind == 2)
    return font_print_codepage(&y, &x, text, draw_mode_to_codepage(mode), x_limit, fg, bg, draw, nullptr, 0);
  PrintTraceScope trace;
  if (draw && x < kScreenWidth)
    trace.record(x, (mode & DRAW_SCREEN_ROWS) ? y : y + kWorkTop, "large", text);
  return large_walk(x, y, text, mode, x_limit, fg, bg, draw);
}

int font_width_large(const char* text) {
  if (!text) return 0;
  if (font_fetcher24_kind()) {
    int x = 0, y = 0;
    // A negative result means that the needed font slot is empty, which counts as width 0.
    int end = font_print_codepage(&y, &x, text, 0, -1, 0, 0xFFFF, 0, nullptr, 0);
    return end < 0 ? 0 : end;
  }
  return large_walk(0, 0, text, 0, -1, 0, 0xFFFF, false);
}
