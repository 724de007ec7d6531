/*
 * Measures texts by walking them without drawing. Large, medium and single small widths come from
 * the printers themselves with drawing off, so they follow the same stops and fallbacks; the small
 * widths chosen by font word are summed here.
 */
#include "firmware/screen/print/text_width.h"

#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/fonts/font_glyph.h"
#include "firmware/screen/print/draw_mode.h"
#include "firmware/screen/print/text_print.h"

namespace {
int small_width(const char* text, bool second) {
  int sum = 0;
  for (const char* p = text; *p; p = str_next_char(p)) {
    int w = 0;
    unsigned code = str_char_code(p);
    const uint8_t* g = second ? font_glyph_small2(code, &w) : font_glyph_small(code, &w);
    // Ends at the first character without a glyph, as the small printer does.
    if (!g) break;
    sum += w < 1 ? 8 : w;
  }
  return sum;
}
}  // namespace

int font_width_medium(const char* text) {
  int x = 0;
  // A null text leaves x at 0, so the width is 0.
  font_print_medium(&x, 0, text, 0, -1, 0, 0xFFFF, 0, nullptr);
  return x;
}

int font_width_small(const char* text, int mode) {
  int x = 0, y = 0;
  return font_print_small(&x, &y, text, mode, -1, 0, 0xFFFF, 0, nullptr);
}

int font_string_width(const char* text, int font_mode) {
  // Added to the small fonts only, and even to an empty text, which then measures 1; a null text
  // stays 0.
  int plus = (font_mode & FONT_WORD_PLUS_ONE) ? 1 : 0;
  switch (font_mode & ~FONT_WORD_PLUS_ONE) {
    case FONT_WORD_LARGE: return font_width_large(text);
    case FONT_WORD_MEDIUM: return font_width_medium(text);
    case FONT_WORD_SMALL: return text ? small_width(text, false) + plus : 0;
    case FONT_WORD_SMALL2: return text ? small_width(text, true) + plus : 0;
    default: return -1;
  }
}

int font_char_width(unsigned code, int font_mode) {
  char buf[3] = {};
  if (code > 0xFF) {
    buf[0] = static_cast<char>(code >> 8);
    buf[1] = static_cast<char>(code & 0xFF);
  } else {
    buf[0] = static_cast<char>(code);
  }
  return font_string_width(buf, font_mode);
}
