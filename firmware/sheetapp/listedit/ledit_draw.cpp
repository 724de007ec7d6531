// Drawing the list editor: grid, headers, SUB row, row numbers, coloured
// cells with the cursor's highlight, and the value line.
#include <cstdio>
#include <cstring>

#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/draw_rect.h"
#include "firmware/screen/draw_shape.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/print/text_width.h"
#include "firmware/screen/video_memory.h"
#include "firmware/sheetapp/listedit/ledit.h"
#include "firmware/sheetapp/listedit/ledit_internal.h"
#include "firmware/sheetapp/valueline/value_line.h"
#include "firmware/storage/lists/lists.h"
#include "firmware/tokens/token_text.h"

namespace {
// Paints the editor screen from g_ledit without moving the cursor. ledit_draw_screen works out how
// many data rows fit, paints row numbers and grid lines, then goes through the four shown lists
// for header, SUB name and elements, and ends with the value line. cell_box picks the colours for
// these cells and inverts the one under the cursor. ledit_view_check and ledit_fill_value_line
// have to run first, since top, sub and the value text are taken as they stand.
ListEditorState& s = g_ledit;
constexpr int kInk = 0, kPaper = 7;
constexpr int kGridX = 37, kColumn = 84, kRowHeight = 24;
constexpr int kHeaderLineY = 22, kSubLineY = 46;
constexpr int kTextDown = 3;
constexpr int kRowNumberEnd = 36, kCellEnd = 118;  // numbers end left of the grid
constexpr int kValueRowY = 144, kValueRow6Y = 120;
constexpr int kSubNameX = 44, kSubNameChars = 12;
// The largest number of data rows, reached with no SUB row and a one-line value.
constexpr int kReadMost = 5;

int cell_left(int k) { return kGridX + 1 + kColumn * k; }
// Column 0 spans x 38 to 120, inside the grid lines at 37 and 121.
int cell_right(int k) { return kGridX + kColumn * (k + 1) - 1; }

void print_medium(int x, int y, const char* text, int fg, int bg) {
  font_print_medium_at(0, x, y, text, fg, bg, 0, 0, 0, nullptr);
}

void print_right(int end, int y, const char* text, int fg, int bg) {
  print_medium(end - font_width_medium(text), y, text, fg, bg);
}

// A cell's colours: ink of `colour` on white, or swapped over the whole box
// under the cursor.
void cell_box(int k, int y, bool highlighted, int colour, int* fg, int* bg) {
  *fg = highlighted ? kPaper : colour;
  *bg = highlighted ? colour : kPaper;
  if (highlighted) disp_fill_rect_area(cell_left(k), y, cell_right(k), y + kRowHeight - 2, 1, *bg);
}

void draw_header(int k, int list) {
  char text[16];
  // Dropping the blank from 10 on keeps the title at six characters.
  std::snprintf(text, sizeof text, list < 10 ? "List %d" : "List%d", list);
  int fg = kInk, bg = kPaper;
  cell_box(k, 0, list == s.current && s.row == kLeditHeaderRow, kInk, &fg, &bg);
  const int width = font_width_medium(text);
  print_medium(cell_left(k) + (cell_right(k) - cell_left(k) + 1 - width) / 2, kTextDown, text, fg, bg);
}

void draw_sub_cell(int k, int list) {
  char name[9];
  char text[2 * kSubNameChars + 2] = "      ";
  var_list_read_header(static_cast<uint8_t>(list), name);
  // An unnamed list keeps the six blanks as its text.
  if (name[0]) {
    text[0] = 0;
    input_tokens_to_text_n(text, name, kSubNameChars + 1);
  }
  int fg = kInk, bg = kPaper;
  cell_box(k, kRowHeight, list == s.current && s.row == kLeditSubRow, kInk, &fg, &bg);
  print_medium(kSubNameX + kColumn * k, kRowHeight + kTextDown, text, fg, bg);
}

uint8_t element_colour(int list, int index) {
  uint8_t colour = 0;
  // A colour that cannot be read falls back to 0, the ink colour; of a stored one the low four
  // bits count.
  if (var_list_companion_get(0, static_cast<uint8_t>(list), static_cast<uint32_t>(index), &colour) != 0) return 0;
  return colour & 15;
}

void draw_cells(int k, int list, int first_y, int data_rows) {
  const int32_t count = ledit_count(list);
  static CalcValue values[kReadMost];
  static uint8_t real_scratch[12 * kReadMost], imag_scratch[12 * kReadMost];
  int read = 0;
  if (s.top <= count) {
    // Asks for what is left of the list, at most five: 10 elements with top 8 give 3.
    const uint32_t want = static_cast<uint32_t>(count - s.top + 1 < kReadMost ? count - s.top + 1 : kReadMost);
    read = var_list_read_range(0, static_cast<uint8_t>(list), static_cast<uint32_t>(s.top), want, values, real_scratch,
                               imag_scratch);
  }
  for (int r = 0; r < data_rows; ++r) {
    const int index = s.top + r;
    // ledit_draw_screen has already blanked the lines past row 999.
    if (index > kLeditLastRow) break;
    const int y = first_y + kRowHeight * r;
    const bool cursor = list == s.current && index == s.row;
    char text[128] = "      ";
    int colour = kInk;
    // A short read leaves the remaining rows blank instead of showing values that an earlier list
    // left in the static buffer.
    if (index <= count && r < read) {
      ledit_format_cell(&values[r], text);
      colour = element_colour(list, index);
    }
    int fg = kInk, bg = kPaper;
    cell_box(k, y, cursor, colour, &fg, &bg);
    print_right(kCellEnd + kColumn * k, y + kTextDown, text, fg, bg);
  }
}

}  // namespace

void ledit_draw_screen() {
  // A carriage return (13) splits the value into two lines, and the upper one takes the place of
  // the last data row.
  const bool two_lines = str_find_char(s.value_line, 13) != nullptr;
  const int data_rows = 5 - s.sub - (two_lines ? 1 : 0);
  const int first_y = kRowHeight * (1 + s.sub);
  // With or without the SUB row this is 143 for a one-line value: 24 + 5 * 24 - 1 or 48 + 4 * 24 -
  // 1. Two lines make it 119.
  const int bottom = first_y + kRowHeight * data_rows - 1;
  for (int r = 0; r < data_rows; ++r) {
    const int number = s.top + r;
    if (number > kLeditLastRow) {
      disp_fill_rect_area(0, first_y + kRowHeight * r, 383, first_y + kRowHeight * (r + 1) - 1, 1, kPaper);
      continue;
    }
    char text[16];
    std::snprintf(text, sizeof text, "%3d", number);
    print_right(kRowNumberEnd, first_y + kRowHeight * r + kTextDown, text, kInk, kPaper);
  }
  // The grid after the row numbers, whose blanks reach over its first line.
  for (int k = 0; k <= kLeditShown; ++k) disp_draw_line(kGridX + kColumn * k, 0, kGridX + kColumn * k, bottom, kInk);
  disp_draw_line(kGridX, kHeaderLineY, kGridX + kColumn * kLeditShown - 1, kHeaderLineY, kInk);
  if (s.sub) disp_draw_line(kGridX, kSubLineY, kGridX + kColumn * kLeditShown - 1, kSubLineY, kInk);
  if (s.sub) print_medium(0, kRowHeight + kTextDown, "SUB", kInk, kPaper);
  for (int k = 0; k < kLeditShown; ++k) {
    const int list = s.first + k;
    draw_header(k, list);
    if (s.sub) draw_sub_cell(k, list);
    draw_cells(k, list, first_y, data_rows);
  }
  table_draw_value_line(s.value_line);
}

void ledit_draw_last_row() {
  // A two-line value line took the last data row; the input line takes
  // only the value line's own row.
  s.value_line[0] = 0;
  disp_fill_rect_area(0, kValueRow6Y, 383, kValueRowY + kRowHeight - 1, 1, kPaper);
  // With the value line empty the full set of data rows is painted again, including the one at y
  // 120.
  ledit_draw_screen();
}
