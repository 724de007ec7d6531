/*
 * Prints text into a private image of two pixels per byte, then passes the pixels that were set to
 * the graph layer dot by dot. Both print functions share that one static image, so each blanks the
 * rows it will use, prints, and copies the same rows out before returning; their work must not
 * overlap. The fitting function uses no image, it only measures and copies bytes.
 */
#include "firmware/statgraph/plot/sgraph_layer_text.h"

#include <algorithm>
#include <cstring>

#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/print/draw_mode.h"
#include "firmware/screen/print/glyph_draw.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/print/text_width.h"
#include "firmware/screen/video_memory.h"
#include "firmware/statgraph/services/sgraph_plot_services.h"

namespace {
constexpr int kRows = 192, kRowBytes = 192, kColumns = 384;
// Blanking with 0xFF puts this code in both halves of a byte, so a pixel printed in code 15 would
// be skipped as well.
constexpr uint8_t kUntouched = 15;
// Rows a printed line may touch below its y: medium glyphs with their
// blank rows above, small glyphs with the offset copy.
constexpr int kMediumRows = 25, kSmallRows = 12;
constexpr int32_t kSmallLowestY = 184;
constexpr int kWhiteCopy = 0x8000;

uint8_t g_codes[kCodeImageBytes];

void clear_rows(int32_t first, int32_t count) {
  // The clamp keeps the fill inside the image: 12 rows from y 184 end at row 191, not 195. A range
  // wholly outside gives a > b and touches nothing.
  const int32_t a = std::max(first, 0), b = std::min(first + count - 1, kRows - 1);
  if (a <= b) std::memset(g_codes + a * kRowBytes, 0xFF, static_cast<size_t>(b - a + 1) * kRowBytes);
}

// Every pixel the printer set in the rows, into the layer.
void copy_rows(GraphScreen* screen, int32_t first, int32_t count) {
  const int32_t a = std::max(first, 0), b = std::min(first + count - 1, kRows - 1);
  for (int32_t r = a; r <= b; ++r)
    for (int32_t c = 0; c < kColumns; ++c) {
      // The even column sits in the high half of the byte: column 5 is the low half of byte 2.
      const uint8_t byte = g_codes[r * kRowBytes + c / 2];
      const int code = (c & 1) ? byte & 15 : byte >> 4;
      if (code != kUntouched) sgraph_draw_dot(screen, c, r, code);
    }
}
}  // namespace

int32_t sgraph_text_medium(GraphScreen* screen, int32_t x, int32_t y, const char* text, int fg, int bg, bool bold) {
  if (!text) return x;
  // One extra row, because the bold copy starts at y + 1.
  clear_rows(y, kMediumRows + 1);
  const int end = font_print_medium_at(0, x, y, text, fg, bg, 0, 0, kSgTextOpaque, g_codes);
  if (bold) font_print_medium_at(0, x + 1, y + 1, text, fg, bg, 0, 0, kSgTextInkOnly, g_codes);
  copy_rows(screen, y, kMediumRows + 1);
  return end;
}

int32_t sgraph_text_small(GraphScreen* screen, int32_t x, int32_t y, const char* text, int mode, int colour,
                          int32_t right_limit) {
  if (!text || y > kSmallLowestY) return x;
  const int drawer = font_small_print_mode(mode & ~kWhiteCopy);
  char fit[kColumns] = {};
  int32_t end = x;
  int n = 0;
  for (const char* p = text; *p && n + 2 < static_cast<int>(sizeof fit); p = str_next_char(p)) {
    const int w = font_char_width(str_char_code(p), FONT_WORD_SMALL);
    // end is one past the last pixel used: from x 10, a 6-pixel character fits a right_limit of
    // 15, as 16 is not above 16.
    if (w < 0 || end + w > right_limit + 1) break;
    end += w;
    fit[n++] = p[0];
    if (str_is_lead_byte(static_cast<uint8_t>(p[0]))) fit[n++] = p[1];
  }
  clear_rows(y, kSmallRows);
  if (mode & kWhiteCopy) {
    int wx = x + 1, wy = y + 1;
    font_print_small(&wx, &wy, fit, drawer, -1, kWhite, kWhite, 1, g_codes);
  }
  int tx = x, ty = y;
  font_print_small(&tx, &ty, fit, drawer, -1, palette_colour(colour & 15), kWhite, 1, g_codes);
  copy_rows(screen, y, kSmallRows);
  return tx;
}

void sgraph_text_fit_medium(const char* text, int32_t width, char* out, int cap) {
  int n = 0;
  int32_t used = 0;
  for (const char* p = text; *p; p = str_next_char(p)) {
    const bool two = str_is_lead_byte(static_cast<uint8_t>(p[0]));
    const int w = font_char_width(str_char_code(p), FONT_WORD_MEDIUM);
    // One byte stays free for the terminator, so a cap of 4 takes three single-byte characters;
    // cap must be at least 1.
    if (w < 0 || used + w > width || n + (two ? 2 : 1) >= cap) break;
    used += w;
    out[n++] = p[0];
    if (two) out[n++] = p[1];
  }
  out[n] = 0;
}
