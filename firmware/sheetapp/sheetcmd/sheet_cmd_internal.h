#pragma once
// What the command screens share: their one-line entry, the cell and range
// texts of their rows, and the save and restore of menus and cursor.
#include <cstdint>

#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/kern_screen_services.h"

// What the entry line accepts.
enum SheetLineMode : int {
  kLineText = 0,   // every character and token (the Sequence texts, formulas)
  kLineName = 1,   // letters A-Z, θ, r and digits
  kLineNumber = 2  // digits
};
// The line on text row `row` from column 8 to 21, after its label and ":",
// at most `capacity` bytes; a first key starts an empty line with it. The
// key that ended it: KEY_EXE (text replaced), KEY_EXIT (kept) or KEY_QUIT.
uint32_t sheet_edit_line(int row, int32_t label, char* text, int capacity, uint32_t first_key, int mode);

// A cell as "B3" and a range as "A1:C5", as the graph settings show them.
void sheet_cmd_cell_text(int column, int row, char* out);
void sheet_cmd_range_text(int c1, int r1, int c2, int r2, char* out);

// The screens' way in and out: the menus, the disable word and the cursors
// saved, and put back on every way out.
struct SheetScreenSave {
  const FkeyMenu* menus[1];
  uint16_t families;
  KglueCursor cursor;
};
void sheet_screen_enter(SheetScreenSave* save, uint16_t families);
void sheet_screen_leave(const SheetScreenSave* save);
// A row label and value as the result rows draw them (value from column 8).
void sheet_cmd_row(int32_t label, const char* value, int row, int selected);
