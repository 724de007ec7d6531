// One row of a text strip: its codes turned into display characters with
// their colours, marked cells drawn in reverse with the marking's colours.
#include <cstring>

#include "firmware/noterra/textdraw/notr_textdraw.h"
#include "firmware/noterra/wrap/notr_wrap.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/print/draw_mode.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/video_memory.h"
#include "firmware/tokens/token_text.h"

namespace {
constexpr int kCellPixels = 18;
constexpr int kRowPixels = 24;
constexpr int kViewBottom = 168;  // rows below belong to the function-key bar

// A row's display characters: their bytes, one colour a byte, and where
// each column starts.
struct RowCells {
  char text[kNotrRowBytes + 1] = {};
  uint8_t colors[kNotrRowColors];
  int bytes = 0;
  int chars = 0;
  int at[kNotrWrapColumns + 1] = {};
  RowCells() { std::memset(colors, kNotrPlainColor, sizeof colors); }

  void put(const char* ch, int size, uint8_t colour) {
    at[chars++] = bytes;
    for (int k = 0; k < size; ++k) {
      text[bytes] = ch[k];
      colors[bytes++] = colour;
    }
    at[chars] = bytes;
  }
};

int char_size(const char* s) { return str_is_lead_byte(static_cast<uint8_t>(*s)) && s[1] ? 2 : 1; }

// Display names appended while columns are left; a name that does not fit
// is cut by characters and ends the row.
void build(const char* codes, int length, const uint8_t* code_colors, RowCells* out) {
  for (int i = 0; i < length && out->chars < kNotrWrapColumns;) {
    const uint8_t b = static_cast<uint8_t>(codes[i]);
    const int size = str_is_lead_byte(b) && i + 1 < length ? 2 : 1;
    const unsigned code = size == 2 ? (b << 8 | static_cast<uint8_t>(codes[i + 1])) : b;
    const uint8_t colour = code_colors ? code_colors[i] : kNotrPlainColor;
    char name[kTokenTextSize + 2] = {};
    input_token_text(name, code);
    for (const char* p = name; *p; p += char_size(p)) {
      if (out->chars == kNotrWrapColumns) return;
      out->put(p, char_size(p), colour);
    }
    i += size;
  }
}

// Prints columns [from, to) of the cells, marked or not.
void print_columns(const RowCells& cells, int from, int to, int y, bool marked, int mark_colour, int mark_mode) {
  if (from >= to) return;
  char part[kNotrRowBytes + 1] = {};
  const int begin = cells.at[from], end = cells.at[to];
  std::memcpy(part, cells.text + begin, static_cast<size_t>(end - begin));
  notr_print_colored(part, from * kCellPixels, y, cells.colors + begin, marked ? 1 : 0, mark_colour, mark_mode);
}

bool column_marked(int mark, int column, int first, int last, int text_chars) {
  switch (mark) {
    case NOTR_ROW_UP_TO:
      return column <= last;
    case NOTR_ROW_BETWEEN:
      return column >= first && column <= last;
    case NOTR_ROW_FROM:
      return column >= first && column < text_chars;
    case NOTR_ROW_WHOLE:
      return column < text_chars;
    default:
      return false;
  }
}
}  // namespace

void notr_row_display_text(char* out, const char* codes, int length) {
  RowCells cells;
  build(codes, length, nullptr, &cells);
  if (cells.chars == 0) cells.put(" ", 1, kNotrPlainColor);
  std::memcpy(out, cells.text, static_cast<size_t>(cells.bytes) + 1);
}

void notr_row_display_colors(const char* codes, int length, uint8_t* colors) {
  uint8_t code_colors[kNotrTextBuffer];
  const int n = length < static_cast<int>(kNotrTextBuffer) ? length : static_cast<int>(kNotrTextBuffer);
  std::memcpy(code_colors, colors, static_cast<size_t>(n));
  RowCells cells;
  build(codes, n, code_colors, &cells);
  std::memcpy(colors, cells.colors, kNotrRowColors);
}

int notr_print_colored(const char* text, int x, int y, const uint8_t* colors, int marked, int mark_colour,
                       int mark_mode) {
  for (int i = 0; text[i] && x < kScreenWidth && y < kWorkHeight;) {
    const int size = char_size(text + i);
    const int ink = colors[i] & 15, paper = (colors[i] >> 4) & 7;
    uint16_t fg = palette_colour(ink), bg = palette_colour(paper);
    int mode = 0;
    if (marked) {
      // Reverse draws the background argument as ink: a selection shows the
      // complements, the markings preview the chosen colour.
      mode = DRAW_REVERSE;
      switch (mark_mode) {
        case NOTR_MARK_SELECT:
          fg = palette_colour(~paper & 7), bg = palette_colour(~ink & 7);
          break;
        case NOTR_MARK_BACKGROUND:
          fg = palette_colour(mark_colour), bg = palette_colour(ink);
          break;
        case NOTR_MARK_TEXT:
          fg = palette_colour(paper), bg = palette_colour(mark_colour);
          break;
        default:
          fg = palette_colour(paper), bg = palette_colour(ink);
          break;
      }
    }
    char one[3] = {text[i], size == 2 ? text[i + 1] : '\0', '\0'};
    x = disp_print_xy(x, y, one, mode, -1, fg, bg, 1);
    i += size;
  }
  return x;
}

void notr_draw_text_row(const char* codes, int length, int y, int mark, int first_column, int last_column,
                        int mark_mode, int mark_colour, const uint8_t* colors) {
  if (y <= -kRowPixels || y >= kViewBottom) return;
  RowCells cells;
  build(codes, length, colors, &cells);
  if (cells.chars == 0) cells.put(" ", 1, kNotrPlainColor);
  const int text_chars = cells.chars;
  while (cells.chars < kNotrWrapColumns) cells.put(" ", 1, kNotrPlainColor);
  // Runs of columns that are all marked or all plain.
  int from = 0;
  for (int c = 1; c <= kNotrWrapColumns; ++c) {
    const bool here = column_marked(mark, from, first_column, last_column, text_chars);
    if (c < kNotrWrapColumns && column_marked(mark, c, first_column, last_column, text_chars) == here) continue;
    print_columns(cells, from, c, y, here, mark_colour, mark_mode);
    from = c;
  }
}
