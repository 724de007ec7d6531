// Showing the line: expanding tokens to their display names within the
// field, the scroll start that keeps the cursor in view (never a token shown
// in part at the left edge), bracket colours and the cursor's place.
#include <algorithm>
#include <cstring>

#include "firmware/expr/core/expr_core.h"
#include "firmware/expr/entry/expr_evaluate_text.h"
#include "firmware/input/input.h"
#include "firmware/kernel/shift_cursor.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/print/text_cursor.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/video_memory.h"
#include "firmware/tokens/token_text.h"
#include "host/core/host_screen.h"

namespace {
constexpr int kColumnPixels = 18;
constexpr int kPrintRightEdge = 382;
// Bracket colours by depth: blue, red, green, magenta, black.
constexpr int kBracketColours[5] = {1, 4, 2, 5, 0};

unsigned code_at(const char* buf, int i) {
  uint8_t b = static_cast<uint8_t>(buf[i]);
  return str_is_lead_byte(b) ? (b << 8 | static_cast<uint8_t>(buf[i + 1])) : b;
}

int width_at(const char* buf, int i) { return tok_display_width(code_at(buf, i)); }

// The display line from `scroll`: names appended while the column count
// (from the first column) does not pass the last column. Reports where the
// expansion stopped and the column it had reached at the cursor.
struct Expansion {
  char line[kInputDisplaySize + 40] = {};
  int bytes = 0;
  int stop = 0;            // buffer index where the expansion stopped
  int column = 0;          // next column after the last name appended
  int cursor_column = -1;  // the column count when the expansion reached the cursor
};

Expansion expand(const char* buf, int scroll, int cursor, int first, int last) {
  Expansion e;
  const int len = input_text_length(buf);
  int i = scroll, col = first;
  while (true) {
    if (i == cursor) e.cursor_column = col;
    if (i >= len || col > last) break;
    char name[kTokenTextSize] = {};
    input_token_text(name, code_at(buf, i));
    if (!name[0]) break;
    int n = str_length_n(name, sizeof name);
    if (e.bytes + n >= kInputDisplaySize) break;
    std::memcpy(e.line + e.bytes, name, static_cast<size_t>(n));
    e.bytes += n;
    col += width_at(buf, i);
    i += input_char_width_at(buf, i);
  }
  e.stop = i;
  e.column = col;
  return e;
}

bool cursor_out_of_view(const Expansion& e, int cursor, int last) {
  return e.stop < cursor || (e.stop == cursor && e.cursor_column > last);
}

// Depth of the brackets opened before the scroll start.
int depth_before(const char* buf, int scroll) {
  int depth = 0;
  for (int i = 0; i < scroll && buf[i]; i += input_char_width_at(buf, i)) {
    unsigned c = code_at(buf, i);
    // Functions with a bracketed argument list open a level like "(".
    const Token t = tok_from_code(static_cast<uint16_t>(c));
    int min = 0, max = 0;
    if (c == '(' || tok_arg_count(&t, &min, &max))
      ++depth;
    else if (c == ')' && depth > 0) --depth;
  }
  return depth;
}

void print_piece(int* x, int y, const char* text, int selected, int last_column, int brackets, int* depth) {
  int column = input_print_line(*x, y, text, selected, last_column, brackets, depth);
  *x = (column - 1) * kColumnPixels;
}
}  // namespace

uint8_t g_input_selection_side = 0;

int input_scroll_start(int last_column, int first_column, const char* buf, int cursor) {
  const int width = last_column - first_column;
  const int len = input_text_length(buf);
  if (cursor <= width) {
    int columns = 0;
    for (int i = 0; i < cursor; i += input_char_width_at(buf, i)) columns += width_at(buf, i);
    columns += cursor < len ? width_at(buf, cursor) : 1;
    if (columns <= width) return 0;
  }
  if (width < 1) return cursor;
  int remaining = width;
  int p = cursor;
  while (p > 0) {
    int q = input_prev_char(buf, p);
    int w = width_at(buf, q);
    if (remaining - w < 1) return q;
    remaining -= w;
    p = q;
  }
  return 0;
}

int input_print_line(int x, int y, const char* text, int selected, int last_column, int brackets, int* depth) {
  const uint16_t black = palette_colour(0), white = palette_colour(7);
  const char* p = text;
  while (*p && x < kPrintRightEdge && x < kColumnPixels * last_column) {
    int w = str_is_lead_byte(static_cast<uint8_t>(*p)) ? 2 : 1;
    char one[3] = {p[0], w == 2 ? p[1] : '\0', '\0'};
    bool open = w == 1 && *p == '(', close = w == 1 && *p == ')';
    if (brackets && (open || close)) {
      if (open) ++*depth;
      int d = *depth > 0 ? *depth : 1;
      uint16_t colour = palette_colour(kBracketColours[(d - 1) % 5]);
      // Selected brackets keep their colour on a black background.
      x = disp_print_xy(x, y, one, 0, -1, colour, selected ? black : white, 1);
      if (close && *depth > 0) --*depth;
    } else {
      x = disp_print_xy(x, y, one, selected ? 1 : 0, -1, black, white, 1);
    }
    p += w;
  }
  return x / kColumnPixels + 1;
}

int input_draw_line(int selection, const char* buf, int scroll, int cursor, int anchor, int first_column, int y,
                    int last_column, int reserved, int mode, int brackets) {
  if (scroll > cursor) scroll = cursor;
  Expansion e = expand(buf, scroll, cursor, first_column, last_column);
  if (cursor_out_of_view(e, cursor, last_column)) {
    scroll = input_scroll_start(last_column, first_column, buf, cursor);
    e = expand(buf, scroll, cursor, first_column, last_column);
    if (cursor_out_of_view(e, cursor, last_column)) {
      int at_cursor = first_column;
      for (int i = scroll; i < cursor; i += input_char_width_at(buf, i)) at_cursor += width_at(buf, i);
      int overflow = at_cursor - last_column, covered = 0;
      while (covered < overflow && scroll < cursor) {
        covered += width_at(buf, scroll);
        scroll += input_char_width_at(buf, scroll);
      }
      e = expand(buf, scroll, cursor, first_column, last_column);
    }
  }

  const int end_column = last_column - reserved;
  int depth = brackets ? depth_before(buf, scroll) : 0;
  int x = (first_column - 1) * kColumnPixels;
  const int lo = anchor < cursor ? anchor : cursor, hi = anchor < cursor ? cursor : anchor;
  if (selection && anchor != cursor) {
    // Character by character, so the selected ones print reversed.
    for (int i = scroll; i < e.stop; i += input_char_width_at(buf, i)) {
      char name[kTokenTextSize] = {};
      input_token_text(name, code_at(buf, i));
      print_piece(&x, y, name, i >= lo && i < hi, end_column, brackets, &depth);
    }
  } else {
    print_piece(&x, y, e.line, 0, end_column, brackets, &depth);
  }
  // Blanks to the end of the field.
  // A row off the screen prints nothing and leaves x where it is: step on by
  // a cell anyway so the padding ends.
  while (x < kColumnPixels * end_column && x < kPrintRightEdge) {
    const int before = x;
    print_piece(&x, y, " ", 0, end_column, 0, &depth);
    x = std::max(x, before + kColumnPixels);
  }

  int c = first_column;
  for (int i = scroll; i < cursor && buf[i]; i += input_char_width_at(buf, i)) c += width_at(buf, i);
  disp_cursor_from_shift();
  if (mode & 4) {
    if (c - 1 >= 0 && c - 1 < kCursorColumns && y / 24 >= 0 && y / 24 < kCursorRows) disp_set_cursor(c - 1, y / 24);
  } else {
    uint32_t kind = g_cursor.kind;
    // The flashing cursor stays on the screen whatever column and row it gets.
    const int px = std::clamp(kColumnPixels * (c - 1), 0, kScreenWidth - 1);
    const int py = std::clamp(y, 0, kWorkHeight - 1);
    host_set_cursor_px(px, py, py, 22);
    g_cursor.kind = kind;
    g_cursor.on = 1;
  }
  return scroll;
}

int input_draw_line_row(int row, int brackets, const char* buf, int scroll, int cursor, int first_column) {
  return input_draw_line(0, buf, scroll, cursor, 0, first_column, 24 * row - 24, 21, 0, 2, brackets);
}

int input_draw_line_cell(int row, int last_column_minus_1, int brackets, const char* buf, int scroll, int cursor,
                         int first_column) {
  return input_draw_line(0, buf, scroll, cursor, 0, first_column, 24 * row - 24, last_column_minus_1 + 1, 1, 2,
                         brackets);
}

int input_redraw_wide(int brackets, int first_column, int y, const char* buf, int scroll, int cursor) {
  return input_draw_line(0, buf, scroll, cursor, 0, first_column, y, 21, 0, 2, brackets);
}

int input_redraw_narrow(int brackets, int first_column, int y, const char* buf, int scroll, int cursor) {
  return input_draw_line(0, buf, scroll, cursor, 0, first_column, y, 19, 1, 2, brackets);
}
