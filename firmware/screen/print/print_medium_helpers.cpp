// Medium-font helpers that take a medium print mode, the white offset pass
// (bit 0x8000), boxed labels and the outlined small text.
#include <cstring>

#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/draw_rect.h"
#include "firmware/screen/fonts/font_glyph.h"
#include "firmware/screen/print/codepage_chars.h"
#include "firmware/screen/print/draw_mode.h"
#include "firmware/screen/print/print_trace.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/print/text_width.h"
#include "firmware/screen/video_memory.h"

namespace {
// While a 16-row code-page font is in, the medium printer draws code-page
// texts, whose bytes are no CalcString (a last GBK byte may look like a
// lead byte): they are recorded and walked as the code-page printer reads
// them.
bool codepage_in() { return font_fetcher16_kind() != 0; }

// The callers hold the outermost scope, so the record that font_print_medium makes for itself is
// ignored and this one has to name the font really used.
void record_medium(PrintTraceScope& trace, int x, int row, const char* text) {
  if (codepage_in())
    trace.record(x, row, "cp16", text, -1, TraceText::codepage);
  else
    trace.record(x, row, "medium", text);
}

// The bytes of the character at p; 0 at the end. A lead byte right before
// the terminator is one character alone.
int char_bytes(const char* p) {
  if (codepage_in()) return font_codepage_char_bytes(p);
  if (!*p) return 0;
  return str_is_lead_byte(static_cast<uint8_t>(p[0])) && p[1] ? 2 : 1;
}
}  // namespace

int font_print_medium_at(int colour_kind, int x, int y, const char* text, int fg_index, int bg_index, uint16_t fg,
                         uint16_t bg, int mode, uint8_t* code_image) {
  if (!text) return x;
  // The indexes count only for colour_kind 0; otherwise the RGB565 arguments are used as they are.
  uint16_t f = colour_kind == 0 ? palette_colour(fg_index) : fg;
  uint16_t b = colour_kind == 0 ? palette_colour(bg_index) : bg;
  int drawer = font_map_mode(mode);
  bool offset = mode & kMediumWhiteOffset;
  // Opened before the loop so that the text is reported once as a whole, although each character
  // is printed by a call of its own.
  PrintTraceScope trace;
  record_medium(trace, x, (drawer & 64) ? y : y + kWorkTop, text);
  for (const char* p = text; *p;) {
    const int n = char_bytes(p);
    if (n == 0) break;
    // Room for four bytes and the terminator, enough for a calculator code written as two
    // backslash escapes in a code-page text.
    char one[5] = {};
    std::memcpy(one, p, static_cast<size_t>(n));
    p += n;
    // The white copy goes first, one pixel right and down, so that the coloured character lies
    // over it. It advances a scratch x; only the coloured pass moves the real one.
    if (offset) {
      int wx = x + 1;
      font_print_medium(&wx, y + 1, one, drawer, -1, kWhite, b, 1, code_image);
    }
    // A character without a glyph leaves x unchanged and the loop goes on with the next one,
    // whereas a whole-text call of the medium printer stops there.
    font_print_medium(&x, y, one, drawer, -1, f, b, 1, code_image);
    // Ending exactly at the screen width still counts as fitting; one pixel more gives up with 0,
    // with that character already drawn.
    if (x > kScreenWidth) return 0;
  }
  return x;
}

int font_draw_char_medium(unsigned code, int x, int y, int mode, int fg_index, int bg_index) {
  char one[3] = {};
  // A two-byte code is stored high byte first, the order in which the text walk reads it. Code 0
  // makes an empty text and returns x unchanged.
  if (code > 0xFF) {
    one[0] = static_cast<char>(code >> 8);
    one[1] = static_cast<char>(code & 0xFF);
  } else {
    one[0] = static_cast<char>(code);
  }
  return font_print_medium_at(0, x, y, one, fg_index, bg_index, 0, 0, mode, nullptr);
}

int font_print_medium_colours(int x_limit, int x, int y, const char* text, int mode, int fg_index, int bg_index,
                              uint8_t* code_image) {
  if (!text) return x;
  int drawer = font_map_mode(mode);
  PrintTraceScope trace;
  record_medium(trace, x, (drawer & 64) ? y : y + kWorkTop, text);
  // Unlike font_print_medium_at, this prints the whole text in white before the coloured pass, so
  // no white copy of a later character can cover the ink of an earlier one. Both passes get the
  // same x_limit, though the white one starts a pixel further right and may stop a character
  // earlier.
  if (mode & kMediumWhiteOffset) {
    int wx = x + 1;
    font_print_medium(&wx, y + 1, text, drawer, x_limit, kWhite, kWhite, 1, code_image);
  }
  font_print_medium(&x, y, text, drawer, x_limit, palette_colour(fg_index), palette_colour(bg_index), 1,
                    code_image);
  return x;
}

int font_print_medium_bold(int x, int y, const char* text, int mode, int fg_index, int bg_index,
                           uint8_t* code_image) {
  return font_print_medium_colours(-1, x, y, text, mode, fg_index, bg_index, code_image);
}

int font_print_medium_cell(int column, int row, const char* text, int mode, int fg_index, int bg_index) {
  // Column and row count from 1: column 1, row 1 is pixel (0, 6), and column 3, row 2 is (24, 30).
  return font_print_medium_colours(-1, column * 12 - 12, row * 24 - 18, text, mode, fg_index, bg_index, nullptr);
}

void font_print_boxed_label(int x, int y, const char* text, int mode, int fg_index, int bg_index, int cells) {
  if (!text) return;
  // The offset bit is removed for the tests below, which compare m with whole ranges; the text
  // itself is printed later with the full mode.
  int m = mode & ~kMediumWhiteOffset;
  if (!(m & 1)) {  // not transparent: the box first
    // With bit 2 set the box takes the text colour index instead of the background one.
    int colour = (m & 2) ? fg_index : bg_index;
    // The box begins at y for modes 0 to 3, 6 rows higher for 32 to 35 and 3 rows higher for the
    // rest; the bottom is y + 17 in each case.
    int top = (m >= 0 && m <= 3) ? y : (m >= 32 && m <= 35) ? y - 6 : y - 3;
    int right = x + 12 * cells - font_width_medium(text);
    disp_fill_rect_area(x, top, right, y + 17, 1, colour);
  }
  font_print_medium_colours(-1, x, y, text, mode, fg_index, bg_index, nullptr);
}

int font_print_boxed_label_cell(int column, int row, const char* text, int mode, int fg_index, int cells) {
  if (!text) return 0;
  int x = column * 12 - 12;
  font_print_boxed_label(x, row * 24 - 18, text, mode, fg_index, 7, cells);
  // Gives the 1-based column that holds the end pixel: column 2 starts at x 12, a 30-pixel text
  // ends at 42, and 42 / 12 + 1 = 4.
  return (x + font_width_medium(text)) / 12 + 1;
}

int font_print_outlined(int x, int y, const char* text) {
  if (!text) return x;
  int mode = font_small_print_mode(17);
  PrintTraceScope trace;
  trace.record(x, y + kWorkTop, "small", text);
  // Copies, because font_print_small writes its end x back. The white pass has to come first, or
  // it would cover the black text.
  int wx = x + 1, wy = y + 1;
  font_print_small(&wx, &wy, text, mode, -1, kWhite, kWhite, 1, nullptr);
  return font_print_small(&x, &y, text, mode, -1, palette_colour(0), kWhite, 1, nullptr);
}
