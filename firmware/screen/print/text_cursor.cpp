#include "firmware/screen/print/text_cursor.h"

#include "firmware/kernel/setup_record.h"
#include "firmware/screen/fonts/font_glyph.h"
#include "host/core/display_words.h"

int disp_set_cursor(int column, int row) {
  if (column < 0 || column >= kCursorColumns || row < 0 || row >= kCursorRows) return 0;
  g_cursor.column = column;
  g_cursor.row = row;
  return 1;
}

void disp_locate(int column, int row) {
  if (column < 1 || column > kCursorColumns || row < 1 || row > kCursorRows) return;
  disp_set_cursor(column - 1, row - 1);
}

int disp_cursor_column() { return g_cursor.column; }
int disp_cursor_row() { return g_cursor.row; }

int disp_cell_width() { return font_fetcher24_kind() ? kCodePageCellWidth : kCellWidth; }

void disp_set_cursor_kind(int code) {
  uint32_t kind;
  switch (code) {
    case 5: kind = 8; break;
    case 6: kind = 16; break;
    case 7: kind = 17; break;
    case 9: kind = 18; break;
    case 10: kind = 20; break;
    case 11: kind = 24; break;
    case 12: kind = 64; break;
    default: kind = 0; break;
  }
  g_cursor.kind = kind;
  g_cursor.on = 1;
  g_cursor.pixel_mode = 0;
}

namespace {
int shift_code() {
  uint8_t s = g_setup_record[SETUP_SHIFT_STATE];
  bool alpha = s == SHIFT_ALPHA || s == SHIFT_ALPHA_LOCK;
  bool lower = s == SHIFT_ALPHA_LOWER || s == SHIFT_ALPHA_LOWER_LOCK;
  if (g_setup_record[SETUP_INSERT] == 1)  // overwrite
    return s == SHIFT_SHIFT ? 7 : s == SHIFT_CLIP ? 11 : alpha ? 9 : lower ? 10 : 6;
  return s == SHIFT_SHIFT ? 1 : s == SHIFT_CLIP ? 5 : alpha ? 3 : lower ? 4 : 0;
}
}  // namespace

void disp_cursor_from_shift() { disp_set_cursor_kind(shift_code()); }

void disp_cursor_from_shift_keep() {
  uint32_t pixel_mode = g_cursor.pixel_mode;
  disp_set_cursor_kind(shift_code());
  g_cursor.pixel_mode = pixel_mode;
}
