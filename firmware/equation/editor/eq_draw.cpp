// The editor screen: form line, column headings, the 4 x 4 window of cells
// with its brackets and frame, and the cursor cell's full value.
#include <cstring>

#include "firmware/equation/editor/eq_editor.h"
#include "firmware/format/result/fmt_result.h"
#include "firmware/number/typed/typed.h"
#include "firmware/number/value/value_ops.h"
#include "firmware/screen/draw_rect.h"
#include "firmware/screen/draw_shape.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/print/text_width.h"
#include "firmware/screen/video_memory.h"
#include "firmware/storage/matrices/matrices.h"

namespace {
constexpr int kInk = 0, kPaper = 7, kBlue = 1;
constexpr int kScreenRight = 383, kRowNumberRight = 42;

// Capping at the window size keeps the drawing loops inside the 4 x 4 cache; a system of 2
// unknowns draws 2 rows and 3 columns.
uint32_t visible_rows() { return g_eq_edit.n < kEqWindowRows ? g_eq_edit.n : kEqWindowRows; }
uint32_t visible_columns() { return g_eq_edit.columns < kEqWindowColumns ? g_eq_edit.columns : kEqWindowColumns; }
int column_x(uint32_t c) { return kEqTableX + kEqColumnWidth * static_cast<int>(c); }
int row_y(uint32_t r) { return kEqFirstRowY + kEqRowHeight * static_cast<int>(r); }

// Medium-font text ending at x `right` on line y.
void print_medium_right(const char* text, int right, int y, bool reverse) {
  // The start is found by measuring the text first: 30 pixels of text ending at 42 start at x 12.
  int x = right - font_width_medium(text);
  font_print_medium(&x, y + 4, text, 0, -1, palette_colour(reverse ? kPaper : kInk),
                    palette_colour(reverse ? kInk : kPaper), 1, nullptr);
}

void draw_headings() {
  disp_clear_rect(kEqTableX, kEqHeaderY, kEqHeaderRight, kEqHeaderBottom);
  for (uint32_t c = 0; c < visible_columns(); ++c) {
    char heading[16];
    eq_column_heading(g_eq_edit.n, g_eq_edit.first_column + c, heading);
    // Half of the unused width goes to the left: a heading 20 pixels wide in column 0 starts at 48
    // + 32 = 80.
    int x = column_x(c) + (kEqColumnWidth - font_width_medium(heading)) / 2;
    font_print_medium(&x, kEqHeaderY, heading, 0, -1, palette_colour(kInk), palette_colour(kPaper), 1, nullptr);
  }
}

// The lines under the headings, the brackets left and right of the cells
// and the frame between the columns.
void draw_lines() {
  // The right edge follows the visible columns: with 3 of them it is 48 + 3 * 84 = 300, and the
  // right bracket stands at 301.
  const int right = column_x(visible_columns());
  const int top = kEqFirstRowY - 2, bottom = row_y(visible_rows()) - 1;
  disp_draw_line(kEqTableX, kEqHeaderBottom + 1, right, kEqHeaderBottom + 1, kBlue);
  for (uint32_t c = 1; c < visible_columns(); ++c)
    disp_draw_line(column_x(c), kEqHeaderY, column_x(c), kEqHeaderBottom, kBlue);
  for (int side = 0; side < 2; ++side) {
    // The left bracket stands at x 46 with its ticks pointing right; the right one mirrors it with
    // a negative tick.
    const int x = side ? right + 1 : kEqTableX - 2, tick = side ? -3 : 3;
    disp_draw_line(x, top, x, bottom, kInk);
    disp_draw_line(x, top, x + tick, top, kInk);
    disp_draw_line(x, bottom, x + tick, bottom, kInk);
  }
}

void draw_cells() {
  for (uint32_t r = 0; r < visible_rows(); ++r) {
    const uint32_t row = g_eq_edit.first_row + r;
    char number[12];
    int length = 0;
    // Counts the decimal digits so that the next loop can fill them in from the last to the first:
    // row 12 has length 2, '2' goes to index 1 and '1' to index 0. Rows start at 1, so there is at
    // least one digit.
    for (uint32_t k = row; k; k /= 10) ++length;
    for (uint32_t k = row, i = 0; i < static_cast<uint32_t>(length); k /= 10, ++i)
      number[length - 1 - i] = static_cast<char>('0' + k % 10);
    number[length] = 0;
    // Clears x 0 to 45, stopping just short of the left bracket at 46.
    disp_clear_rect(0, row_y(r), kEqTableX - 3, row_y(r) + kEqRowHeight - 1);
    print_medium_right(number, kRowNumberRight, row_y(r), false);
    for (uint32_t c = 0; c < visible_columns(); ++c) {
      const bool cursor = row == g_eq_edit.row && g_eq_edit.first_column + c == g_eq_edit.column;
      // One pixel is left out on each side, at the column boundaries: column 0 fills x 49 to 131.
      const int x1 = column_x(c) + 1, x2 = column_x(c + 1) - 1;
      disp_fill_rect_area(x1, row_y(r), x2, row_y(r) + kEqRowHeight - 1, 1, cursor ? kInk : kPaper);
      char text[kFmtTextSize];
      eq_cell_text(&g_eq_edit.window[r][c], text);
      print_medium_right(text, x2 - 2, row_y(r), cursor);
    }
  }
}
}  // namespace

void eq_draw_form_line(uint32_t n) {
  char line[64];
  eq_form_line(n, line);
  disp_clear_rect(0, 0, kScreenRight, kEqRowHeight - 1);
  disp_print_xy(0, 0, line, 0, -1, palette_colour(kInk), palette_colour(kPaper), 1);
}

// The lines come last: clearing the headings wipes the separators between them, and filling the
// first column's cells covers the end of the left bracket's bottom tick.
void eq_draw_table() {
  draw_headings();
  draw_cells();
  draw_lines();
}

void eq_clear_value_line() { disp_clear_rect(0, kEqValueLineY, kScreenRight, kEqValueLineY + kEqRowHeight - 1); }

void eq_draw_cell_value() {
  eq_clear_value_line();
  // The cache is indexed relative to the window, so the cursor must already be scrolled into view
  // and the cache read: row 5 with first_row 2 is index 3.
  const CalcValue& cell =
      g_eq_edit.window[g_eq_edit.row - g_eq_edit.first_row][g_eq_edit.column - g_eq_edit.first_column];
  CalcValue shown = cell;
  // The other form depends on the cell: an exact value is shown plain, any other value as a
  // fraction. Error values skip the conversion, and the cached cell itself is not changed.
  if (g_eq_edit.fraction_form && !val_is_error(cell.b)) {
    if (val_has_exact_part(&cell))
      val_to_plain(&cell, &shown);
    else
      val_to_fraction(&cell, &shown);
  }
  char text[kFmtTextSize];
  fmt_value_default(&shown, text);
  // A complex value may come in two parts; the line shows them joined.
  char* w = text;
  // Compacts the text in place; the write pointer never gets ahead of the read pointer.
  for (const char* r = text; *r; ++r)
    if (*r != '\r') *w++ = *r;
  *w = 0;
  fmt_trim_blanks(text);
  const int width = font_width_large(text);
  // Right-aligned while it fits: a width of 100 starts at x 284. Wider text starts at 0, so its
  // beginning stays visible.
  disp_print_xy(width < kScreenRight ? kScreenRight + 1 - width : 0, kEqValueLineY, text, 0, -1, palette_colour(kInk),
                palette_colour(kPaper), 1);
}

void eq_redraw_editor() {
  disp_clear_work_area(kPaper);
  eq_draw_form_line(g_eq_edit.n);
  eq_draw_table();
  // While editing the row is the edit line's, drawn by the editor.
  if (g_eq_edit.editing)
    eq_clear_value_line();
  else
    eq_draw_cell_value();
}
