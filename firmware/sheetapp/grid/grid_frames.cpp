// The frames of the cursor cell, a selected range, a whole row, column or
// sheet and a grabbed range, and the selection's name under the grid.
#include <cstring>

#include "firmware/screen/print/cursor_print.h"
#include "firmware/screen/print/text_cursor.h"
#include "firmware/sheet/editstate/sheet_edit.h"
#include "firmware/sheet/names/cell_names.h"
#include "firmware/sheetapp/grid/grid_paint.h"
#include "firmware/sheetapp/grid/sheet_grid.h"

namespace {
constexpr int kBlack = 0;
constexpr int kFrame = 3;  // frame width in pixels
constexpr int kNameRow = 7;

// A frame kFrame pixels wide just inside the box.
void frame_box(int x1, int y1, int x2, int y2) {
  grid_fill_index(x1, y1, x2, y1 + kFrame - 1, kBlack);
  grid_fill_index(x1, y2 - kFrame + 1, x2, y2, kBlack);
  grid_fill_index(x1, y1, x1 + kFrame - 1, y2, kBlack);
  grid_fill_index(x2 - kFrame + 1, y1, x2, y2, kBlack);
}

// Every visible cell of the box of cells framed.
void frame_cells(const SheetCellRef& a, const SheetCellRef& b, const SheetCursor* c) {
  SheetWindowBox box;
  if (!sheet_range_to_window(a, b, c, &box)) return;
  for (int wr = box.first_row; wr <= box.last_row; ++wr)
    for (int wc = box.first_column; wc <= box.last_column; ++wc) sheet_cell_frame_draw(wc, wr);
}

// The name from the row's first column (the content line keeps its right
// part).
void print_name(const char* text) {
  disp_locate(1, kNameRow);
  disp_print_text(text);
}

void range_name(const SheetCellRef& a, const SheetCellRef& b, char* out) {
  sheet_cell_name(a.column, a.row, out);
  std::strcat(out, ":");                                     // ascii: a cell's name
  sheet_cell_name(b.column, b.row, out + std::strlen(out));  // ascii
}
}  // namespace

bool sheet_range_to_window(const SheetCellRef& a, const SheetCellRef& b, const SheetCursor* c, SheetWindowBox* out) {
  const int c1 = a.column < b.column ? a.column : b.column, c2 = a.column < b.column ? b.column : a.column;
  const int r1 = a.row < b.row ? a.row : b.row, r2 = a.row < b.row ? b.row : a.row;
  const int left = c->left_column, right = c->left_column + kSheetGridColumns - 1;
  const int top = c->top_row, bottom = c->top_row + c->visible_rows - 1;
  if (c2 < left || c1 > right || r2 < top || r1 > bottom) return false;
  out->first_column = (c1 < left ? left : c1) - left;
  out->last_column = (c2 > right ? right : c2) - left;
  out->first_row = (r1 < top ? top : r1) - top;
  out->last_row = (r2 > bottom ? bottom : r2) - top;
  return true;
}

void sheet_cell_frame_draw(int wc, int wr) {
  frame_box(grid_cell_x(wc), grid_cell_y(wr), grid_cell_x(wc) + kGridCellWidth - 1,
            grid_cell_y(wr) + kGridCellHeight - 1);
}

void sheet_grab_frame_draw(const SheetCursor* c) {
  const SheetCellRef a = {c->grab_start_column, c->grab_start_row}, b = {c->grab_end_column, c->grab_end_row};
  SheetWindowBox box;
  if (!sheet_range_to_window(a, b, c, &box)) return;
  // One frame around the visible part of the grabbed range.
  frame_box(grid_cell_x(box.first_column), grid_cell_y(box.first_row),
            grid_cell_x(box.last_column) + kGridCellWidth - 1, grid_cell_y(box.last_row) + kGridCellHeight - 1);
}

void sheet_sheet_frame_draw(const SheetCursor* c) { frame_cells({1, 1}, {kSheetColumns, kSheetRows}, c); }

void sheet_column_frame_draw(const SheetCursor* c) { frame_cells({c->column, 1}, {c->column, kSheetRows}, c); }

void sheet_row_frame_draw(const SheetCursor* c) { frame_cells({1, c->row}, {kSheetColumns, c->row}, c); }

void sheet_range_highlight(const SheetCursor* c) {
  SheetCellRef first, last;
  sheet_cursor_target(c, &first, &last);
  frame_cells(first, last, c);
}

void sheet_selection_draw(const SheetCursor* c) {
  SheetCellRef first, last;
  sheet_cursor_target(c, &first, &last);
  char name[32] = {};
  if (c->range_flag == 1) {
    sheet_range_highlight(c);
    range_name(first, last, name);
  } else if (c->column == 0 && c->row == 0) {
    sheet_sheet_frame_draw(c);
    std::memcpy(name, g_sheet_edit.sheet_name, 8);
  } else if (c->column == 0) {
    sheet_row_frame_draw(c);
    range_name(first, last, name);
  } else if (c->row == 0) {
    sheet_column_frame_draw(c);
    range_name(first, last, name);
  } else {
    frame_cells(first, first, c);
    sheet_cell_name(c->column, c->row, name);
  }
  if (c->grab_flag == 1) sheet_grab_frame_draw(c);
  print_name(name);
}
