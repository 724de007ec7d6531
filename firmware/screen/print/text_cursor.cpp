/*
 * Keeps the cursor's cell, flash kind and on flag in the shared g_cursor. Positions are stored
 * from 0 and change only through disp_set_cursor, which rejects cells off the grid. Setting a kind
 * also switches the cursor on.
 */
#include "firmware/screen/print/text_cursor.h"

#include "firmware/screen/fonts/font_glyph.h"
#include "host/core/host_screen.h"

int disp_set_cursor(int column, int row) {
  if (column < 0 || column >= kCursorColumns || row < 0 || row >= kCursorRows) return 0;
  g_cursor.column = column;
  g_cursor.row = row;
  return 1;
}

void disp_locate(int column, int row) {
  if (column < 1 || column > kCursorColumns || row < 1 || row > kCursorRows) return;
  // Turns the 1-based position into the stored one: (1, 1) becomes (0, 0).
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

void disp_set_cursor_kind_keep(int code) {
  // Saved first, because disp_set_cursor_kind clears it.
  uint32_t pixel_mode = g_cursor.pixel_mode;
  disp_set_cursor_kind(code);
  g_cursor.pixel_mode = pixel_mode;
}
