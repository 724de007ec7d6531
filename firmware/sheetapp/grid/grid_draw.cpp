// Drawing the sheet grid: headers, lines, every cell in its format, the
// cells' contents (strings running over empty neighbours) and the content
// line of the cursor cell.
#include <cstring>

#include "firmware/format/fields/fmt_fields.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/screen/print/cursor_print.h"
#include "firmware/screen/print/text_cursor.h"
#include "firmware/screen/print/text_width.h"
#include "firmware/sheet/condition/sheet_condition.h"
#include "firmware/sheet/condrecord/cond_record.h"
#include "firmware/sheet/editstate/sheet_edit.h"
#include "firmware/sheet/item/sheet_store.h"
#include "firmware/sheet/names/cell_names.h"
#include "firmware/sheetapp/grid/grid_paint.h"
#include "firmware/sheetapp/grid/sheet_grid.h"
#include "firmware/tokens/token_text.h"
#include "registry/message_ids.h"

namespace {
// Paints the visible part of the sheet in layers. sheet_grid_frame lays down headers, lines, cell
// areas and labels; sheet_grid_draw then takes a snapshot of the window and draws the contents
// cell by cell, with the cursor cell's content line last if the cursor asks for it. Colours come
// from sheet_cell_format, which lets a condition override the cell's own format. The selection lit
// in the headers comes from sheet_cursor_target, where column 0 or row 0 stands for a whole row or
// column.
constexpr int kBlack = 0, kWhite = 7, kValueBack = 15;
constexpr int kTextDown = 5;   // text top below the interior's top
constexpr int kValueEnd = 78;  // value fields end 78 pixels into a column
constexpr int kBarLeft = 2, kBarWidth = 6, kStringLeft = 10;
constexpr int kContentRow = 7, kContentColumns = 21, kContentChars = 20;
constexpr int kScreenRight = 383, kGridRight = 382;
constexpr int kRowNumberEnd = 43;

int grid_bottom(const SheetCursor* c) { return kSheetGridTop + kSheetGridRowHeight * c->visible_rows; }
const char* sheet_name() { return g_sheet_edit.sheet_name; }

// The bounds may come in either order.
bool in_span(int v, int a, int b) { return v >= (a < b ? a : b) && v <= (a < b ? b : a); }

// The selected cells as a box of columns and rows.
void selection_box(const SheetCursor* c, int* c1, int* r1, int* c2, int* r2) {
  SheetCellRef first, last;
  sheet_cursor_target(c, &first, &last);
  *c1 = first.column, *r1 = first.row, *c2 = last.column, *r2 = last.row;
}

void vertical_line(int x, int y1, int y2) { grid_fill_index(x, y1, x, y2, kBlack); }

// One cell's content in its character colour.
void draw_content(int wc, int wr, int column, int row, const SheetWindow& w, int k, uint8_t format) {
  // The low four bits of the format are the character colour; grid_paint_cell uses the upper four
  // for the area.
  const int fg = format & 0x0F;
  const int x = grid_cell_x(wc), y = grid_cell_y(wr) + kTextDown;
  // Numbers are right-aligned to this pixel: a text 36 pixels wide in window column 0 starts 42
  // pixels right of kSheetGridLeft.
  const int end = kSheetGridLeft + kSheetGridColumnWidth * wc + kValueEnd;
  CalcValue v = {};
  // A value wins over a string, and a string over a bare formula. A formula whose value cannot be
  // fetched falls through to the error message at the end.
  if (w.value_offset[k] && sheet_fetch_cell_value(sheet_name(), row, column, &v)) {
    char text[64] = {};
    if (g_setup_record[SETUP_COMPLEX] == 2)
      fmt_value_6_frac(&v, text);
    else
      fmt_value_6(&v, text);
    const char* shown = text;
    while (*shown == ' ') ++shown;
    // The loop above has stripped the leading blanks; one is put back for the error word, before
    // the width is measured for the alignment.
    if (str_compare(shown, "ERROR") == 0) shown = " ERROR";
    grid_print(end - font_width_medium(shown), y, shown, fg, kValueBack);
    return;
  }
  if (w.string[k]) {
    // A string cell is marked by a bar in its character colour, six pixels wide from x + 1 to x +
    // 6; the text starts at x + 9.
    grid_fill_index(x + kBarLeft - 1, grid_cell_y(wr), x + kBarLeft + kBarWidth - 2,
                    grid_cell_y(wr) + kGridCellHeight - 1, fg);
    const char* tokens = w.string[k];
    // The quote may be a one-byte or a two-byte character. The test for an empty string keeps the
    // pointer from stepping past the terminator.
    if (*tokens) tokens += (static_cast<uint8_t>(*tokens) >= 0x7F ? 2 : 1);  // the opening quote
    char text[2 * 64 + 2] = {};
    input_tokens_to_text_n(text, tokens, 64);
    grid_print(x + kStringLeft - 1, y, text, fg, kWhite);
    // A string cut at the screen's edge leaves the last column white.
    grid_fill_index(kScreenRight, grid_cell_y(wr), kScreenRight, grid_cell_y(wr) + kGridCellHeight - 1, kWhite);
    return;
  }
  if (w.formula[k]) {
    MsgText m;
    msg_get(MSG_ERROR, &m);
    // This routine gets a y 24 pixels higher than the screen pixel, a shift that grid_print makes
    // itself with kWorkTop.
    msg_draw_text_medium(&m, end - msg_text_width(MSG_ERROR, 0x200), y - 24, 0, fg, kValueBack);
  }
}

// The content line: the cursor cell in full, right-aligned on text row 7.
void content_line(const SheetCursor* c) {
  // The row is blanked before anything is looked up, so an empty cell leaves no text of the
  // previous one behind. With only four rows visible, text row 6 is blanked too.
  disp_locate(1, kContentRow);
  for (int k = 0; k < kContentColumns; ++k) disp_print_text(" ");
  if (c->visible_rows == 4) {
    disp_locate(1, kContentRow - 1);
    for (int k = 0; k < kContentColumns; ++k) disp_print_text(" ");
  }
  // Column 0 or row 0 means a header is selected, which has no single content to show.
  if (c->column < 1 || c->row < 1) return;
  char text[2 * kSheetTextBuffer + 8] = {};
  const char* formula = sheet_cell_text(c->column, sheet_name(), c->row);
  CalcValue v = {};
  // The formula is shown as text only while SETUP_SHOW_CELL is 0; otherwise the value is tried,
  // and then the string.
  if (formula && g_setup_record[SETUP_SHOW_CELL] == 0) {
    input_tokens_to_text_n(text, formula, kContentChars + 1);
  } else if (sheet_fetch_cell_value(sheet_name(), c->row, c->column, &v)) {
    char field[64] = {};
    if (g_setup_record[SETUP_COMPLEX] == 2)
      fmt_value_6_frac(&v, field);
    else
      fmt_value_6(&v, field);
    const char* shown = field;
    while (*shown == ' ') ++shown;
    // The limit shrinks by the blanks skipped: after two of them, 62 of the 64 bytes of field are
    // left to read.
    str_copy_text(text, static_cast<int>(field + sizeof field - shown), shown);
  } else if (const char* s = sheet_cell_string(c->column, sheet_name(), c->row)) {
    input_tokens_to_text_n(text, s, kContentChars + 1);
  } else {
    return;
  }
  disp_locate(1, kContentRow);
  disp_print_right_aligned(text);
}
}  // namespace

// Gives the selection as its top left and bottom right cells, whichever way the range was drawn:
// from D7 to B3 it gives B3 and D7. Without a range it is the cursor cell, and a 0 widens it:
// column 0 with row 5 is all of row 5, and 0 in both is the whole sheet.
void sheet_cursor_target(const SheetCursor* c, SheetCellRef* first, SheetCellRef* last) {
  if (c->range_flag == 1) {
    *first = {static_cast<int16_t>(c->start_column < c->end_column ? c->start_column : c->end_column),
              static_cast<int16_t>(c->start_row < c->end_row ? c->start_row : c->end_row)};
    *last = {static_cast<int16_t>(c->start_column < c->end_column ? c->end_column : c->start_column),
             static_cast<int16_t>(c->start_row < c->end_row ? c->end_row : c->start_row)};
    return;
  }
  *first = {c->column, c->row};
  *last = {c->column, c->row};
  if (c->column == 0) first->column = 1, last->column = kSheetColumns;
  if (c->row == 0) first->row = 1, last->row = kSheetRows;
}

// Builds a cursor with all flags clear. Only the window is held inside the sheet; column and row
// are stored as given, so 0 still selects a header.
SheetCursor sheet_cursor_at(int column, int row) {
  SheetCursor c = {};
  c.visible_rows = kSheetGridRows;
  c.column = static_cast<int16_t>(column);
  c.row = static_cast<int16_t>(row);
  c.left_column = static_cast<int16_t>(column < 1 ? 1 : column > kSheetColumns - 3 ? kSheetColumns - 3 : column);
  const int top_most = kSheetRows + 1 - kSheetGridRows;
  c.top_row = static_cast<int16_t>(row < 1 ? 1 : row > top_most ? top_most : row);
  return c;
}

// The first of the three conditions whose result is 1 decides, and later ones are not looked at.
// If it carries no format, the cell's own colour byte is used. Column and row must be at least 1.
uint8_t sheet_cell_format(int column, int row) {
  SheetCellConditions conditions;
  if (sheet_read_cell_conditions(column, row, &conditions))
    for (int i = 0; i < 3; ++i)
      if (conditions.result[i][0] == 1) {
        if (conditions.format[i][0] != kSheetNoFormat) return conditions.format[i][0];
        break;
      }
  // The colours lie row by row: B3 is at 2 * kSheetColumns + 1.
  return g_sheet_edit.colours[(row - 1) * kSheetColumns + (column - 1)];
}

void sheet_grid_labels(const SheetCursor* c) {
  int c1, r1, c2, r2;
  selection_box(c, &c1, &r1, &c2, &r2);
  for (int wc = 0; wc < kSheetGridColumns; ++wc) {
    const int column = c->left_column + wc;
    const bool lit = in_span(column, c1, c2);
    const char letter[2] = {static_cast<char>('A' + column - 1), 0};
    // Centres the letter in the 83 pixels of the cell: one 12 pixels wide starts 35 pixels in, as
    // the half pixel is dropped.
    const int x = grid_cell_x(wc) + (kGridCellWidth - font_width_medium(letter)) / 2;
    grid_print(x, kSheetGridHeaderTop + 3, letter, lit ? kWhite : kBlack, lit ? kBlack : 3);
  }
  for (int wr = 0; wr < c->visible_rows; ++wr) {
    const int row = c->top_row + wr;
    const bool lit = in_span(row, r1, r2);
    char number[4];
    sheet_row_text(row, number);
    // Row numbers end at a fixed pixel, so one, two and three digits line up on the right.
    grid_print(kRowNumberEnd - font_width_medium(number), grid_cell_y(wr) + kTextDown, number, lit ? kWhite : kBlack,
               lit ? kBlack : 3);
  }
}

// The order of painting matters: the black selection goes over the header colour, the lines over
// both, and the labels come last because the header fills would wipe them out.
void sheet_grid_frame(const SheetCursor* c) {
  int c1, r1, c2, r2;
  selection_box(c, &c1, &r1, &c2, &r2);
  const int bottom = grid_bottom(c);
  // Header backgrounds: cyan, black where the selection lies.
  grid_fill(0, kSheetGridHeaderTop, kGridRight, kSheetGridTop - 1, kSheetGridHeaderColour);
  grid_fill(0, kSheetGridTop, kSheetGridLeft - 1, bottom, kSheetGridHeaderColour);
  for (int wc = 0; wc < kSheetGridColumns; ++wc)
    if (in_span(c->left_column + wc, c1, c2))
      grid_fill_index(grid_cell_x(wc), kSheetGridHeaderTop, grid_cell_x(wc) + kGridCellWidth - 1, kSheetGridTop - 1,
                      kBlack);
  for (int wr = 0; wr < c->visible_rows; ++wr)
    if (in_span(c->top_row + wr, r1, r2))
      grid_fill_index(0, grid_cell_y(wr), kSheetGridLeft - 1, grid_cell_y(wr) + kGridCellHeight - 1, kBlack);
  // Lines, then the cells' fills.
  for (int k = 0; k <= kSheetGridColumns; ++k)
    vertical_line(kSheetGridLeft + kSheetGridColumnWidth * k, kSheetGridHeaderTop, bottom);
  // One line more than there are rows, so the last row is closed at the bottom.
  for (int k = 0; k <= c->visible_rows; ++k)
    grid_fill_index(0, kSheetGridTop + kSheetGridRowHeight * k, kGridRight, kSheetGridTop + kSheetGridRowHeight * k,
                    kBlack);
  // The lines end at pixel 382, and the screen's last column is kept white beside them.
  grid_fill_index(kScreenRight, kSheetGridHeaderTop, kScreenRight, bottom, kWhite);
  for (int wr = 0; wr < c->visible_rows; ++wr)
    for (int wc = 0; wc < kSheetGridColumns; ++wc)
      grid_paint_cell(wc, wr, sheet_cell_format(c->left_column + wc, c->top_row + wr));
  sheet_grid_labels(c);
}

void sheet_grid_draw(const SheetCursor* c) {
  sheet_grid_frame(c);
  SheetWindow w;
  sheet_window_snapshot(&w, sheet_name(), c->left_column, c->top_row);
  // The second bound keeps the index within the snapshot, which is laid out for kSheetGridRows
  // rows.
  for (int wr = 0; wr < c->visible_rows && wr < kSheetGridRows; ++wr)
    for (int wc = 0; wc < kSheetGridColumns; ++wc) {
      // The snapshot runs column by column with a fixed stride of kSheetGridRows, even when fewer
      // rows are visible.
      const int k = wc * kSheetGridRows + wr;
      // An empty cell must not be painted again here, or it would wipe a string that runs into it
      // from the left.
      if (!w.value_offset[k] && !w.formula[k] && !w.string[k]) continue;
      // This cell and those right of it are painted again, so a string
      // runs on over empty cells and stops at the next with content.
      for (int right = wc; right < kSheetGridColumns; ++right) {
        grid_paint_cell(right, wr, sheet_cell_format(c->left_column + right, c->top_row + wr));
        vertical_line(kSheetGridLeft + kSheetGridColumnWidth * right, grid_cell_y(wr),
                      grid_cell_y(wr) + kGridCellHeight - 1);
        vertical_line(kSheetGridLeft + kSheetGridColumnWidth * (right + 1), grid_cell_y(wr),
                      grid_cell_y(wr) + kGridCellHeight - 1);
      }
      const int column = c->left_column + wc, row = c->top_row + wr;
      draw_content(wc, wr, column, row, w, k, sheet_cell_format(column, row));
    }
  if (c->content_flag == 1) content_line(c);
}
