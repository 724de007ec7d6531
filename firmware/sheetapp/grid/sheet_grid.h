#pragma once
// The sheet grid: a window of 4 columns x 5 rows of the editor sheet's
// cells (g_sheet_edit.sheet_name) with column letters and row numbers, each
// cell painted in its format; the frames of the cursor, a selected range
// and a grabbed one; the range picker that GRAB opens from a condition's
// expression entry, and its Go To dialog. Firmware thread only.
#include <cstdint>

#include "firmware/sheet/item/sheet_item.h"

// The cursor and selection record of the sheet: sixteen signed words in
// this order. A column of 0 selects the whole row, a row of 0 the whole
// column, both 0 the whole sheet.
struct SheetCursor {
  int16_t visible_rows;  // grid rows on screen (5)
  int16_t left_column;   // first column on screen, 1..23
  int16_t top_row;       // first row on screen, 1..995
  int16_t column;
  int16_t row;
  int16_t content_flag;  // 1: the cursor cell's content shows under the grid
  int16_t start_column, start_row, end_column, end_row;
  int16_t range_flag;  // 1 while a range is selected
  int16_t grab_start_column, grab_start_row, grab_end_column, grab_end_row;
  int16_t grab_flag;  // 1 while a grabbed range is shown
};
static_assert(sizeof(SheetCursor) == 32, "SheetCursor is sixteen 16-bit words");

constexpr int kSheetGridColumns = 4;
constexpr int kSheetGridRows = 5;
// Geometry in screen pixels (rows 0-23 are the status bar).
constexpr int kSheetGridLeft = 46;  // first vertical line
constexpr int kSheetGridTop = 46;   // first horizontal line
constexpr int kSheetGridHeaderTop = 24;
constexpr int kSheetGridColumnWidth = 84;
constexpr int kSheetGridRowHeight = 24;
constexpr uint16_t kSheetGridHeaderColour = 0x07FF;  // cyan
constexpr uint8_t kSheetNoFormat = 0xFB;

// A cursor on cell (column, row) with the window at its top left corner.
SheetCursor sheet_cursor_at(int column, int row);

// The target of a cursor as its first and last cell: the ordered corners
// of a selected range, else the cursor cell, its whole row (column 0),
// whole column (row 0) or the whole sheet (both 0).
void sheet_cursor_target(const SheetCursor* cursor, SheetCellRef* first, SheetCellRef* last);

// The format byte a cell is painted with: the format of the first of its
// conditions that holds (cached result 1) unless that one has none (0xFB),
// else the cell's own colour byte.
uint8_t sheet_cell_format(int column, int row);

// The whole window: frame, headers, cells, the cursor's content line.
void sheet_grid_draw(const SheetCursor* cursor);
// Header backgrounds, highlighted headers, grid lines, the cells' fills and
// the labels.
void sheet_grid_frame(const SheetCursor* cursor);
void sheet_grid_labels(const SheetCursor* cursor);
// The selection's frames, and its name on the line under the grid.
void sheet_selection_draw(const SheetCursor* cursor);

// A range clipped to the window: window columns 0..3 and rows 0..visible-1
// of its visible part; false when none of it is visible.
struct SheetWindowBox {
  int first_column, first_row, last_column, last_row;
};
bool sheet_range_to_window(const SheetCellRef& a, const SheetCellRef& b, const SheetCursor* cursor,
                           SheetWindowBox* out);
void sheet_cell_frame_draw(int window_column, int window_row);
void sheet_grab_frame_draw(const SheetCursor* cursor);
void sheet_sheet_frame_draw(const SheetCursor* cursor);
void sheet_column_frame_draw(const SheetCursor* cursor);
void sheet_row_frame_draw(const SheetCursor* cursor);
void sheet_range_highlight(const SheetCursor* cursor);

// The picker: -1 left with QUIT, -2 with EXIT (text unchanged), else the
// position in the text after the inserted name. The text holds at most 255
// bytes in a 256-byte buffer.
int sheet_range_picker(SheetCursor* cursor, char* text, int position);
// The name of the cell `a`, or of the range a:b when b differs, inserted
// into the text at the position (cut at a character boundary so the text
// stays within 255 bytes): the position after the name, at most 255.
int sheet_picker_insert(const SheetCellRef& a, const SheetCellRef& b, char* text, int position);
// How many bytes of whole characters of `text` fit into `capacity` bytes
// (a lead byte is never kept without its second byte).
int sheet_text_fit(const char* text, int capacity);
// A Go To text: 1 with the cell when it is a letter A-Z followed only by
// digits giving a row 1-999, else 0.
int sheet_goto_parse(const char* text, SheetCellRef* out);
// Moves the cursor by columns and rows, kept on the sheet, the window
// following it as the cursor keys move it.
void sheet_cursor_step(SheetCursor* cursor, int columns, int rows);
// Moves the cursor (and with extend_range the grab's far corner) to the
// cell and sets the view so the cell is at the top left where it can be.
void sheet_cursor_goto(SheetCursor* cursor, SheetCellRef cell, int extend_range);
// The Go To dialog: 0 moved, -2 EXIT, -1 QUIT. pop_menu is kept for the
// callers that pop a menu level on leaving (none in this program).
int sheet_goto_dialog(SheetCursor* cursor, int extend_range, int pop_menu);

// The sheet screens work on the sheet opened for editing (sheet_edit_open):
// true when its name is set and its item can be read; otherwise error box 4
// is shown and false returned.
bool sheet_editor_ready();
