// Clipped drawing for the 2-D layout: pixels, lines, text and brackets.
#include "firmware/expr/mathio/layout/layout_draw.h"

#include <cstdlib>
#include <utility>

#include "firmware/expr/mathio/edit/math_edit_state.h"
#include "firmware/expr/mathio/encoding/mathio_encoding.h"
#include "firmware/expr/mathio/layout/mathio_layout.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/print/draw_mode.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/print/text_width.h"
#include "firmware/screen/video_memory.h"
#include "firmware/tokens/token_text.h"

namespace {
// Draws text, lines and brackets given in layout coordinates, which are shifted by the line's
// start and the scroll offsets just before clipping. Text functions return their width whether or
// not they draw, so measuring and drawing advance by the same amounts. Strokes come down to single
// pixels and are cut at the edge, while a character that crosses a side edge is dropped whole. Ink
// is the low four bits of the current attribute, paper the three bits above bit 3.
int screen_x(int x) { return x + g_math_layout.x_start - g_math_layout.hscroll; }
int screen_y(int y) { return y - g_math_layout.vscroll; }
bool visible(int sx, int sy) {
  return sx >= g_math_layout.clip_left && sx <= kMathClipRight && sy >= 0 && sy < kMathClipBottom;
}
int ink() { return g_math_layout.attribute & 15; }
int paper() { return (g_math_layout.attribute >> 4) & 7; }
bool small() { return g_math_layout.font == kMathSmallFont; }

int char_width(const char* ch, bool medium = small()) {
  return medium ? font_string_width(ch, FONT_WORD_MEDIUM) : font_string_width(ch, FONT_WORD_LARGE);
}

// One character whose top left is at layout (x, top): drawn only when it lies
// wholly inside the columns and its top is above the bottom row.
void draw_char(const char* ch, int x, int top, int width, bool medium = small()) {
  const int sx = screen_x(x), sy = screen_y(top);
  if (sx < g_math_layout.clip_left || sx + width - 1 > kMathClipRight || sy < 0 || sy >= kMathClipBottom) return;
  if (medium) {
    int px = sx;
    font_print_medium(&px, sy, ch, 0, -1, palette_colour(ink()), palette_colour(paper()), 1, nullptr);
  } else {
    disp_print_xy(sx, sy, ch, 0, -1, palette_colour(ink()), palette_colour(paper()), 1);
  }
}
}  // namespace

// Steps through the text one character at a time, so that clipping can drop single characters
// while the returned width still counts them.
int mathio_draw_text(int y, const char* text, int x) {
  const bool draws = mathio_layout_draws();
  const int top = y - (small() ? 7 : 9);
  int width = 0;
  for (const char* p = text; *p;) {
    char ch[3] = {p[0], 0, 0};
    // A lead byte right before the terminator is taken as a single byte, so p never steps over the
    // end of the text.
    if (str_is_lead_byte(static_cast<uint8_t>(p[0])) && p[1]) ch[1] = p[1];
    const int w = char_width(ch);
    if (w > 0) {
      if (draws) draw_char(ch, x + width, top, w);
      width += w;
    }
    p += ch[1] ? 2 : 1;
  }
  return width;
}

namespace {
// The raised sign and digits of a ten-power exponent, after the x10 mark.
constexpr uint16_t kTenPowerMark = 0xE6FC, kRaisedPlus = 0xE6FD, kRaisedMinus = 0xE6FE, kRaisedZero = 0xE5C0;

bool is_raised_exponent_char(uint16_t code) {
  return code == kRaisedPlus || code == kRaisedMinus || (code >= kRaisedZero && code <= kRaisedZero + 9);
}

// Whether the character at p belongs to the exponent group of a x10 mark.
bool in_ten_power_exponent(const uint8_t* p) {
  if (!g_math_edit.buffer_start) return false;  // nothing to step back over safely
  // Three steps back are enough for a sign and two digits: from the second digit they reach the
  // first digit, the sign and then the mark.
  for (int i = 0; i < 3; ++i) {
    const uint8_t* q = mathio_prev(p);
    // No step was possible, so there is no mark before this character.
    if (q == p) return false;
    const uint16_t code = mathio_code(q);
    if (code == kTenPowerMark) return true;
    if (!is_raised_exponent_char(code)) return false;
    p = q;
  }
  return false;
}

// The exponent of a large-font ten-power result as one compact raised group:
// medium-font sign and digits at the top of the line, not an 18-pixel cell each.
int draw_raised_exponent_char(uint16_t code, int x, int y) {
  const char plain[2] = {code == kRaisedPlus    ? '+'
                         : code == kRaisedMinus ? static_cast<char>(0x87)
                                                : static_cast<char>('0' + (code - kRaisedZero)),
                         0};
  const int w = char_width(plain, true);
  // The top is the large font's, 9 rows above y, so the smaller characters sit raised at the head
  // of the line.
  if (mathio_layout_draws() && w > 0) draw_char(plain, x, y - 9, w, true);
  return w;
}
}  // namespace

int mathio_draw_token(const uint8_t* p, int x, int y) {
  const uint16_t code = mathio_code(p);
  // In the small font, or without a ten-power mark before them, these characters are drawn as
  // ordinary token text.
  if (!small() && is_raised_exponent_char(code) && in_ten_power_exponent(p))
    return draw_raised_exponent_char(code, x, y);
  char name[kTokenTextSize] = {};
  input_token_text(name, code);
  return mathio_draw_text(y, name, x);
}

void mathio_draw_pixel(int x, int y) {
  if (!mathio_layout_draws()) return;
  const int sx = screen_x(x), sy = screen_y(y);
  if (visible(sx, sy)) disp_set_pixel(sx, sy, ink());
}

// Takes its ends in either order and includes both, so equal ends give one pixel.
void mathio_draw_hline(int x1, int x2, int y) {
  if (x1 > x2) std::swap(x1, x2);
  for (int x = x1; x <= x2; ++x) mathio_draw_pixel(x, y);
}

void mathio_draw_vline(int x, int y1, int y2) {
  if (y1 > y2) std::swap(y1, y2);
  for (int y = y1; y <= y2; ++y) mathio_draw_pixel(x, y);
}

void mathio_draw_line(int x1, int y1, int x2, int y2) {
  const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
  const int steps = dx > dy ? dx : dy;
  for (int i = 0; i <= steps; ++i) {
    // Adding half the step count in the direction of travel makes the truncating division round to
    // the nearest pixel. From (0,0) to (3,1) there are 3 steps, and y runs 0, 0, 1, 1. With both
    // ends equal, steps is 0 and the division is skipped.
    const int x = steps ? x1 + ((x2 - x1) * i + (x2 > x1 ? steps / 2 : -steps / 2)) / steps : x1;
    const int y = steps ? y1 + ((y2 - y1) * i + (y2 > y1 ? steps / 2 : -steps / 2)) / steps : y1;
    mathio_draw_pixel(x, y);
  }
}

void mathio_fill_rect(int x1, int y1, int x2, int y2, int colour) {
  if (!mathio_layout_draws()) return;
  // The corners must come in order, as reversed ones fill nothing. The colour is the caller's, not
  // the ink of the attribute.
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) {
      const int sx = screen_x(x), sy = screen_y(y);
      if (visible(sx, sy)) disp_set_pixel(sx, sy, colour);
    }
}

void mathio_draw_bracket(char which, int x, int top, int bottom) {
  const int cell = mathio_bracket_cell();
  const int line = mathio_line_box().height;
  if (bottom - top + 1 <= line) {
    const char text[2] = {which, 0};
    // Undoes the offset that mathio_draw_text subtracts, so that the character's top lands on row
    // top.
    const int y = top + (small() ? 7 : 9);
    mathio_draw_text(y, text, x + (cell - char_width(text)) / 2);
    return;
  }
  const bool opens = which == '(' || which == '{' || which == '[';
  const int out = which == '(' || which == ')'   ? (small() ? 5 : 7)
                  : which == '{' || which == '}' ? (small() ? 1 : 2)
                                                 : 0;
  // Shifts the stem away from the contents, which leaves room for the ends that bend towards them.
  // A large '(' has out 7 and moves 3 pixels left of the cell's middle, a large ')' 3 pixels
  // right.
  const int mid = x + cell / 2 + (opens ? -out / 2 : out / 2);
  const int toward = opens ? 1 : -1;  // the side the contents lie on
  switch (which) {
    case '(':
    case ')':
      // The stem stops 3 rows short at both ends, where the diagonals take over: for rows 0 to 39
      // it covers 3 to 36 and the diagonals end on rows 0 and 39.
      mathio_draw_vline(mid, top + 3, bottom - 3);
      mathio_draw_line(mid, top + 3, mid + 3 * toward, top);
      mathio_draw_line(mid, bottom - 3, mid + 3 * toward, bottom);
      break;
    case '{':
    case '}': {
      const int centre = (top + bottom) / 2;
      mathio_draw_vline(mid, top + 1, bottom - 1);
      mathio_draw_hline(mid, mid + 3 * toward, top);
      mathio_draw_hline(mid, mid + 3 * toward, bottom);
      // The brace's point: two pixels on the side away from the contents. The middle row rounds
      // down, so rows 10 to 49 put it on 29.
      mathio_draw_pixel(mid - toward, centre);
      mathio_draw_pixel(mid - 2 * toward, centre);
      break;
    }
    default:
      // Square brackets, with ends one pixel longer than those of the other shapes.
      mathio_draw_vline(mid, top, bottom);
      mathio_draw_hline(mid, mid + 4 * toward, top);
      mathio_draw_hline(mid, mid + 4 * toward, bottom);
      break;
  }
}
