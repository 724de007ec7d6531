// The range picker behind GRAB: the user moves over the grid, may grab a
// range with CLIP, and the picked cell or range name goes into the text.
#include <cstring>

#include "firmware/input/input.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/screen/popup/popup_frame.h"
#include "firmware/sheet/names/cell_names.h"
#include "firmware/sheetapp/grid/sheet_grid.h"
#include "firmware/sheetapp/grid/sheet_grid_menus.h"

namespace {
// Lets the user point at a cell or range in the grid and writes its name into a text at a given
// position. sheet_range_picker runs the key loop on its own copy of the cursor; each pass draws
// the grid, the selection and a preview of the text with the name already inserted. The caller's
// text changes only on EXE or the set key, through the same sheet_picker_insert that made the
// preview. Every move is followed by follow, which drags the end of a grabbed range along.
constexpr int kTextMax = 255;
constexpr int kLineRow = 7, kLineY = 24 * (kLineRow - 1), kLineFirst = 1, kLineLast = 21;

int clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

// The window follows the cursor.
void scroll_to_cursor(SheetCursor* c) {
  // The window moves no further than needed: with columns 1 to 4 showing, a cursor on column 5
  // makes column 2 the leftmost.
  if (c->column < c->left_column) c->left_column = c->column;
  if (c->column > c->left_column + kSheetGridColumns - 1)
    c->left_column = static_cast<int16_t>(c->column - kSheetGridColumns + 1);
  if (c->row < c->top_row) c->top_row = c->row;
  if (c->row > c->top_row + c->visible_rows - 1) c->top_row = static_cast<int16_t>(c->row - c->visible_rows + 1);
}

}  // namespace

// Moves stop at the sheet's edges and do not wrap round. Header positions cannot be reached, as
// the lowest column and row are 1.
void sheet_cursor_step(SheetCursor* c, int dc, int dr) {
  c->column = static_cast<int16_t>(clamp(c->column + dc, 1, kSheetColumns));
  c->row = static_cast<int16_t>(clamp(c->row + dr, 1, kSheetRows));
  scroll_to_cursor(c);
}

namespace {
void follow(SheetCursor* c) {
  if (c->grab_flag != 1) return;
  c->grab_end_column = c->column;
  c->grab_end_row = c->row;
}

// The grabbed range is given in the order it was made, not sorted: from D4 back to B2 it is named
// D4:B2.
SheetCellRef pick_first(const SheetCursor* c) {
  return c->grab_flag == 1 ? SheetCellRef{c->grab_start_column, c->grab_start_row} : SheetCellRef{c->column, c->row};
}
SheetCellRef pick_last(const SheetCursor* c) {
  return c->grab_flag == 1 ? SheetCellRef{c->grab_end_column, c->grab_end_row} : SheetCellRef{c->column, c->row};
}

void draw(const SheetCursor* c, const char* text, int position) {
  sheet_grid_draw(c);
  sheet_selection_draw(c);
  char shown[kTextMax + 1];
  // The name is inserted into a copy, so moving about leaves the text as it was. The full 256
  // bytes are copied, so the caller's buffer must be at least that long.
  std::memcpy(shown, text, kTextMax + 1);
  const int at = sheet_picker_insert(pick_first(c), pick_last(c), shown, position);
  input_draw_line(0, shown, 0, at, at, kLineFirst, kLineY, kLineLast, 0, 0, 0);
  disp_cursor_off();
}
}  // namespace

// Gives the length of the longest run of whole characters within capacity. A two-byte character at
// offset 254 would end at 256, so with a capacity of 255 the result is 254.
int sheet_text_fit(const char* text, int capacity) {
  int keep = 0;
  for (int next = 0; text[keep]; keep = next) {
    next = keep + input_char_width_at(text, keep);
    if (next > capacity) break;
  }
  return keep;
}

// Inserts the name of a cell, or of a range if the two differ, and returns the position just after
// it. With "1+" and position 2, the range B2 to C4 gives "1+B2:C4" and returns 7. A position
// outside the text is moved to its nearest end.
int sheet_picker_insert(const SheetCellRef& a, const SheetCellRef& b, char* text, int position) {
  char name[16] = {};
  sheet_cell_name(a.column, a.row, name);
  if (a.column != b.column || a.row != b.row) {
    std::strcat(name, ":");                                      // ascii: a cell's name
    sheet_cell_name(b.column, b.row, name + std::strlen(name));  // ascii
  }
  // Whole characters: If's second byte 0 does not end the text.
  const int length = sheet_text_fit(text, kTextMax);
  position = clamp(position, 0, length);
  const int add = static_cast<int>(std::strlen(name));  // ascii: a cell or range name
  // Room for a full text, the longest name that fits its buffer and the terminator, so the text is
  // cut only after joining.
  char joined[kTextMax + 1 + 16];
  std::memcpy(joined, text, static_cast<size_t>(position));
  std::memcpy(joined + position, name, static_cast<size_t>(add));
  std::memcpy(joined + position + add, text + position, static_cast<size_t>(length - position) + 1);
  // Cut at 255 bytes, never between a lead byte and its second byte.
  const int keep = sheet_text_fit(joined, kTextMax);
  joined[keep] = 0;
  std::memcpy(text, joined, static_cast<size_t>(keep) + 1);
  const int after = position + add;
  // If the cut fell inside or before the end of the name, the cursor goes to the end of what was
  // kept.
  return after > keep ? keep : after;
}

int sheet_range_picker(SheetCursor* caller, char* text, int position) {
  const FkeyMenu* saved[1];
  fkey_save_menus(0, 0, saved);
  sheet_grid_install_picker_menu();
  fkey_open_level(0);
  fkey_draw_bar();
  // The caller's cursor is only read; where the user moves has no effect on it.
  SheetCursor c = *caller;
  if (c.column == 0) c.column = 1;
  if (c.row == 0) c.row = 1;
  // The row count is put right first, because the limit for top_row is worked out from it.
  if (c.visible_rows < 1 || c.visible_rows > kSheetGridRows) c.visible_rows = kSheetGridRows;
  c.content_flag = 0;
  c.range_flag = 0;
  c.grab_flag = 0;
  c.left_column = static_cast<int16_t>(clamp(c.left_column, 1, kSheetColumns - kSheetGridColumns + 1));
  c.top_row = static_cast<int16_t>(clamp(c.top_row, 1, kSheetRows + 1 - c.visible_rows));
  // The window is inside the sheet by now but may not contain the cursor, so it is moved to it
  // last.
  scroll_to_cursor(&c);
  int answer = 0;
  for (bool done = false; !done;) {
    draw(&c, text, position);
    uint32_t code = 0;
    if (key_read(&code, 0, nullptr)) continue;
    switch (code) {
      case KEY_UP:
      case KEY_CLIP_UP:
        sheet_cursor_step(&c, 0, -1), follow(&c);
        break;
      case KEY_DOWN:
      case KEY_CLIP_DOWN:
        sheet_cursor_step(&c, 0, 1), follow(&c);
        break;
      case KEY_LEFT:
      case KEY_CLIP_LEFT:
        sheet_cursor_step(&c, -1, 0), follow(&c);
        break;
      case KEY_RIGHT:
      case KEY_CLIP_RIGHT:
        sheet_cursor_step(&c, 1, 0), follow(&c);
        break;
      case KEY_CLIP:
      case KEY_CLIP_TOGGLE:
        // Pressing CLIP during a grab starts the range afresh at the cursor.
        c.grab_flag = 1;
        c.grab_start_column = c.grab_end_column = c.column;
        c.grab_start_row = c.grab_end_row = c.row;
        break;
      case kPickerGo: {
        const int r = sheet_goto_dialog(&c, c.grab_flag == 1, 0);
        // Only QUIT in the Go To dialog ends the picker too; after EXIT or a move the picking goes
        // on.
        if (r == -1) answer = -1, done = true;
        break;
      }
      case kPickerTop:
        c.row = 1, c.top_row = 1, follow(&c);
        break;
      case kPickerLeft:
        c.column = 1, c.left_column = 1, follow(&c);
        break;
      case kPickerBottom:
        c.row = kSheetRows, c.top_row = static_cast<int16_t>(kSheetRows + 1 - c.visible_rows), follow(&c);
        break;
      case kPickerRight:
        c.column = kSheetColumns, c.left_column = kSheetColumns - kSheetGridColumns + 1, follow(&c);
        break;
      case KEY_EXIT:
        // The first EXIT during a grab only drops the range; without one it leaves with -2.
        if (c.grab_flag == 1)
          c.grab_flag = 0;
        else
          answer = -2, done = true;
        break;
      case KEY_EXE:
      case kPickerSet:
        // A finished pick returns the new cursor position, which is never negative, so it cannot
        // be confused with -1 or -2.
        answer = sheet_picker_insert(pick_first(&c), pick_last(&c), text, position);
        done = true;
        break;
      case KEY_QUIT:
        answer = -1, done = true;
        break;
      default:
        break;
    }
  }
  fkey_close_level();
  fkey_restore_menus(0, 0, saved);
  return answer;
}
