// font_print_codepage: texts of the Chinese and Japanese message tables,
// double-byte codes through the installed fetcher and calculator characters
// written as backslash escapes.
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/fonts/font_glyph.h"
#include "firmware/screen/print/codepage_chars.h"
#include "firmware/screen/print/draw_mode.h"
#include "firmware/screen/print/glyph_draw.h"
#include "firmware/screen/print/print_trace.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/video_memory.h"

namespace {
struct Char {
  unsigned code;
  bool calculator;  // a backslash escape: drawn with the calculator fonts
};

// Reads the next character; false at the terminator, including a
// terminator that an escape or a double-byte code would swallow.
bool next_char(const uint8_t*& p, Char& c) {
  uint8_t b = p[0];
  if (b == 0) return false;
  if (b == '\\') {
    uint8_t n = p[1];
    if (n == 0) return false;
    p += 2;
    if (n == '\\') {
      c = {'\\', false};
      return true;
    }
    c = {n, true};
    if (str_is_lead_byte(n) && p[0] == '\\') {
      if (p[1] == 0) return false;
      c.code = static_cast<unsigned>(n) << 8 | p[1];
      p += 2;
    }
    return true;
  }
  if (b > 126) {
    if (p[1] == 0) return false;
    c = {static_cast<unsigned>(b) << 8 | p[1], false};
    p += 2;
    return true;
  }
  c = {b, false};
  ++p;
  return true;
}
}  // namespace

int font_codepage_char_bytes(const char* text) {
  const uint8_t* p = reinterpret_cast<const uint8_t*>(text);
  Char c;
  return next_char(p, c) ? static_cast<int>(p - reinterpret_cast<const uint8_t*>(text)) : 0;
}

int font_print_codepage(int* y, int* x, const char* text, int mode, int x_limit, uint16_t fg, uint16_t bg, int draw,
                        uint8_t* code_image, int rows16) {
  GlyphFetcher fetch = rows16 ? g_font_fetcher16 : g_font_fetcher24;
  if (!fetch) return -1;
  if (!text) return *x;
  const int cell = rows16 ? 16 : 24;
  int64_t px = *x, py = *y;
  PrintTraceScope trace;
  if (draw) trace.record(*x, (mode & GLYPH_SCREEN_ROWS) ? *y : *y + kWorkTop, rows16 ? "cp16" : "cp24", text, -1,
                         TraceText::codepage);
  const uint8_t* p = reinterpret_cast<const uint8_t*>(text);
  Char c;
  while (next_char(p, c)) {
    switch (c.code) {
      case CTRL_LEFT: px -= cell; continue;
      case CTRL_RIGHT: px += cell; continue;
      case CTRL_HOME: px = 0; continue;
      case CTRL_NEWLINE: py += cell; continue;
      default: break;
    }
    const uint8_t* glyph;
    int glyph_width = 0;
    bool calculator = c.calculator || c.code < 0x100;
    if (c.calculator) {
      glyph = rows16 ? font_glyph_medium(c.code, &glyph_width) : font_glyph_large(c.code, &glyph_width);
    } else {
      // One-byte codes come back from the fetcher in the calculator fonts.
      glyph = fetch(c.code, &glyph_width);
      if (!rows16 && glyph_width == 4) break;
    }
    if (!glyph) break;
    int width = glyph_width < 1 ? cell : glyph_width;
    // The limit is the field's last pixel: a glyph ending on it is drawn, as
    // the large printer draws its last cell up to it.
    if (x_limit != -1 && px + width - 1 > x_limit) break;
    if (draw && px < kScreenWidth && px > -64 && py < kScreenHeight && py > -64) {
      int ix = static_cast<int>(px), iy = static_cast<int>(py);
      if (calculator && rows16) {
        glyph_draw_medium_cell(iy, mode & (1 | 2 | 4 | 64), ix, glyph, glyph_width, width, fg, bg, code_image);
      } else if (calculator) {
        glyph_draw_codepage_cell(iy, ix, glyph, mode, 18, width, 24, fg, bg, code_image);
      } else {
        glyph_draw_codepage_cell(iy, ix, glyph, mode, glyph_width, width, cell, fg, bg, code_image);
        // A 16-row glyph stands on a blank strip so that its line is 18 rows.
        if (rows16) glyph_draw_codepage_cell(iy + 16, ix, nullptr, mode, 0, width, 2, fg, bg, code_image);
      }
    }
    px += width;
  }
  *x = clamp32(px);
  *y = clamp32(py);
  return *x;
}
