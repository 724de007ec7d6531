// A function's label over the graph area: its name and relation, then its
// expression token by token, one token in the highlight colour.
#include <cstring>

#include "firmware/graph/draw/graph_draw.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/print/text_cursor.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/print/text_width.h"
#include "firmware/tokens/token_text.h"

namespace {
constexpr int kLastX = 383;
constexpr uint8_t kLessEqual = 0x10, kGreaterEqual = 0x12;

bool relation(const char* p) {
  const uint8_t c = static_cast<uint8_t>(*p);
  return c == '=' || c == '<' || c == '>' || c == kLessEqual || c == kGreaterEqual;
}

int print(int x, int y, const char* text, int colour) {
  return font_print_medium_at(0, x, y, text, colour, 7, 0, 0, 0, nullptr);
}
}  // namespace

void graph_draw_func_label(const char* label, const uint8_t* expression, int colour, int highlight_colour,
                           int row_choice, unsigned highlight_code) {
  // Row choice 1 prints at the top of the cursor's cell row, any other value 18 pixels lower.
  const int y = disp_cursor_row() * kCellHeight + (row_choice == 1 ? 0 : 18);
  int x = disp_cursor_column() * disp_cell_width();
  // The name up to and including its relation.
  char head[64] = {};
  int n = 0;
  // Characters are taken whole, which may be several bytes, and the limits keep the last byte of
  // the buffer zero as the end of the text. The relation is copied before the loop stops at it.
  for (const char* p = label; p && *p && n < 60;) {
    const char* next = str_next_char(p);
    const bool last = relation(p);
    while (p < next && n < 62) head[n++] = *p++;
    if (last) break;
  }
  x = print(x, y, head, colour);
  // The zero byte ends the expression, and a print position of 0 or less ends the label.
  for (const uint8_t* t = expression; t && *t && x > 0;) {
    const bool two = str_is_lead_byte(*t);
    // For a two-byte token the lead byte becomes the high byte of the code, and the step at the
    // end of the loop must skip both bytes.
    const unsigned code = two ? (t[0] << 8 | t[1]) : t[0];
    char text[kTokenTextSize] = {};
    input_token_text(text, code);
    // The width is measured before printing, so a token that does not fit is dropped whole along
    // with the rest. One that ends exactly at x 384 still fits.
    if (x + font_width_medium(text) > kLastX + 1) break;
    x = print(x, y, text, t[0] == highlight_code ? highlight_colour : colour);
    t += two ? 2 : 1;
  }
}
