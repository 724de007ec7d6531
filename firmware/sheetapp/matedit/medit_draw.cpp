// Drawing the cell editor (and the matrix viewer): the name, column and row
// numbers, the brackets, the cells with the cursor's highlight and the
// value line.
#include <cstdio>
#include <cstring>

#include "firmware/format/fields/fmt_fields.h"
#include "firmware/screen/draw_rect.h"
#include "firmware/screen/draw_shape.h"
#include "firmware/screen/print/cursor_print.h"
#include "firmware/screen/print/draw_mode.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/print/text_width.h"
#include "firmware/screen/video_memory.h"
#include "firmware/sheetapp/listedit/ledit.h"
#include "firmware/sheetapp/matedit/medit.h"
#include "firmware/sheetapp/matedit/medit_internal.h"
#include "firmware/storage/matrices/matrices.h"

// Paints the cell grid from the shared state in g_medit. medit_draw_screen works out how many rows
// and columns fit from st.top and st.left, both counted from 1, and hands the same counts to the
// cells and the brackets so that they agree. The value line's text comes from
// medit_fill_value_line, which has to run before drawing: a text that needs two lines costs the
// grid one row. Drawing reads the cursor and the window but moves neither.
MatrixEditor g_medit;

namespace {
MatrixEditorState& st = g_medit.st;
constexpr int kInk = 0, kPaper = 7;
// A column step of 84 is a 72-dot cell and a 12-dot gap. Four cells start at x 48, 132, 216 and
// 300, and the last ends at 372, the same x as kRightArrowEnd.
constexpr int kGridX = 48, kColumn = 84, kCellWidth = 72, kRowHeight = 24;
constexpr int kTextDown = 6, kNumberY = 3, kNumberLineY = 21;
constexpr int kRowNumberEnd = 36, kBracketLeft = 38, kSerif = 6;
constexpr int kLeftArrowX = 36, kRightArrowEnd = 372;
constexpr int kValueColumns = 21;

void print_medium(int x, int y, const char* text, int fg, int bg) {
  font_print_medium_at(0, x, y, text, fg, bg, 0, 0, 0, nullptr);
}
void print_right(int end, int y, const char* text, int fg, int bg) {
  print_medium(end - font_width_medium(text), y, text, fg, bg);
}

int shown_columns() {
  // Counts from the window's left edge to the last column: with 6 columns and left at 5, 6 - 5 + 1
  // = 2 are drawn. A left edge beyond the matrix would give zero or less.
  const int left = st.columns - st.left + 1;
  return left < kMeditShownColumns ? left : kMeditShownColumns;
}
int shown_rows() {
  const int left = st.rows - st.top + 1, most = medit_shown_rows();
  return left < most ? left : most;
}

void draw_name() {
  if (st.code == 0) {
    print_medium(0, kTextDown, "Ans", kInk, kPaper);
    return;
  }
  // Code 1 gives 'A' and 26 gives 'Z'; code 0, the answer, has already returned above.
  const char name[3] = {static_cast<char>('A' + st.code - 1), ' ', 0};
  disp_print_xy(0, 0, name, 0, -1, palette_colour(kInk), palette_colour(kPaper), 1);
}

void draw_column_numbers(int columns) {
  for (int k = 0; k < columns; ++k) {
    char text[8];
    std::snprintf(text, sizeof text, "%d", st.left + k);
    const int x1 = kGridX + kColumn * k, x2 = x1 + kCellWidth;
    print_medium(x1 + (x2 - x1 - font_width_medium(text)) / 2, kNumberY, text, kInk, kPaper);
    disp_draw_line(x1, kNumberLineY, x2, kNumberLineY, kInk);
  }
  if (st.left > 1) print_medium(kLeftArrowX - 12, kNumberY, "\xE6\x90", kInk, kPaper);
  // The right arrow appears while columns remain beyond the window: with left at 1 and 5 columns,
  // 1 + 4 - 1 = 4 is below 5.
  if (st.left + kMeditShownColumns - 1 < st.columns) print_right(kRightArrowEnd, kNumberY, "\xE6\x91", kInk, kPaper);
}

void draw_brackets(int rows, int columns) {
  // Row 0 holds the column numbers, so the cells begin at y 24. Five rows end at 24 * 6 - 1 = 143,
  // one dot above the input line at 144.
  const int top = kRowHeight, bottom = kRowHeight * (rows + 1) - 1;
  const bool last_column = st.left + columns - 1 == st.columns;
  const int right = kGridX + kColumn * (columns - 1) + kCellWidth + 4;
  disp_draw_line(kBracketLeft, top, kBracketLeft, bottom, kInk);
  if (last_column) disp_draw_line(right, top, right, bottom, kInk);
  const bool first_row = st.top == 1, last_row = st.top + rows - 1 == st.rows;
  for (int y : {top, bottom}) {
    // The short strokes are drawn only at the matrix's real first and last row, so an open bracket
    // end tells that more rows lie beyond the window.
    if (y == top ? !first_row : !last_row) continue;
    disp_draw_line(kBracketLeft, y, kBracketLeft + kSerif, y, kInk);
    if (last_column) disp_draw_line(right - kSerif, y, right, y, kInk);
  }
}

void draw_cells(int mode, int rows, int columns) {
  const int matrix = medit_matrix_flag(mode);
  for (int r = 0; r < rows; ++r) {
    const int row = st.top + r, y = kRowHeight * (r + 1);
    char number[8];
    std::snprintf(number, sizeof number, "%d", row);
    print_right(kRowNumberEnd, y + kTextDown, number, kInk, kPaper);
    for (int k = 0; k < columns; ++k) {
      const int column = st.left + k;
      CalcValue value;
      // This text stays when the element cannot be read, so one failing cell does not stop the
      // rest from being drawn.
      char text[128] = "MemERR";
      if (var_mat_get(static_cast<uint8_t>(st.code), &value, static_cast<uint32_t>(row), static_cast<uint32_t>(column),
                      matrix) == 0)
        ledit_format_cell(&value, text);
      const bool cursor = row == st.row && column == st.column;
      const int x1 = kGridX + kColumn * k;
      // The highlight has to be filled before the text, which is then printed in swapped colours
      // on top of it.
      if (cursor) disp_fill_rect_area(x1, y + 1, x1 + kCellWidth, y + kRowHeight - 2, 1, kInk);
      print_right(x1 + kCellWidth - 2, y + kTextDown, text, cursor ? kPaper : kInk, cursor ? kInk : kPaper);
    }
  }
}
}  // namespace

int medit_shown_rows() { return table_value_two_lines(g_medit.value_line) ? kMeditShownRows - 1 : kMeditShownRows; }

void medit_fill_value_line() {
  // A held text, such as a conversion result, survives the redraw of each pass until the editor
  // clears the flag.
  if (g_medit.held) return;
  if (var_mat_get(static_cast<uint8_t>(st.code), &g_medit.value, static_cast<uint32_t>(st.row),
                  static_cast<uint32_t>(st.column), medit_matrix_flag(g_medit.mode)) != 0) {
    std::strcpy(g_medit.value_line, "Mem ERROR");  // ascii
    return;
  }
  table_value_text(&g_medit.value, g_medit.value_line);
}

void medit_draw_screen(int mode) {
  const int rows = shown_rows(), columns = shown_columns();
  draw_name();
  draw_column_numbers(columns);
  draw_cells(mode, rows, columns);
  draw_brackets(rows, columns);
  table_draw_value_line(g_medit.value_line);
}

void medit_redraw_last_row(int mode) {
  // The input line takes row 7 only: a two-line value gives its row back
  // to the grid.
  g_medit.value_line[0] = 0;
  // Blanks y 120 to 167, the fifth grid row and the value line's row, before the grid is drawn
  // over it.
  disp_fill_rect_area(0, kRowHeight * 5, 383, kRowHeight * 7 - 1, 1, kPaper);
  medit_draw_screen(mode);
}

void medit_print_value_line(const char* text) {
  char line[kFmtTextSize * 2];
  disp_print_line(fmt_right_align(line, text, kValueColumns));
}
