#pragma once
// The table screens of the results (the list screens and the ANOVA table):
// a framed grid of six-character cells under the title, a head over each
// column, a label left of each row, the full value of the selected cell
// below, and the cursor keys moving the selection.
#include <cstdint>

#include "firmware/number/stored/bcd_real.h"
#include "firmware/screen/messages/msg_types.h"

struct StatGrid {
  int rows, columns;                  // cells in all
  int visible_rows, visible_columns;  // cells shown at once
  bool wrap;                          // UP from the first row goes to the last and back
  int row, column;                    // the selected cell, from 0
  int top, left;                      // the first row and column shown
};
// One cell's value; false when the cell has none (drawn empty).
using StatGridCell = bool (*)(const void* ctx, int row, int column, BcdReal* out);
// The text of a head (column) or a row label: a message's text.
using StatGridText = void (*)(const void* ctx, int index, MsgText* out);

struct StatGridView {
  uint32_t title;          // the command code whose title is drawn, or 0
  int32_t title_message;   // else this message as the title
  StatGridText head;       // null: no head line
  StatGridText row_label;  // the text left of a row; null: the element number
  StatGridCell cell;
  const void* ctx;
};

// Moves the selection for an arrow key (KEY_UP, KEY_DOWN, KEY_LEFT,
// KEY_RIGHT); `vertical_only` makes LEFT and RIGHT act as UP and DOWN.
void stat_grid_move(StatGrid* g, uint32_t key, bool vertical_only);
// Draws the grid as it stands: title, heads, labels, cells, frame and the
// selected cell's full value.
void stat_grid_draw(const StatGrid* g, const StatGridView* view);
// Runs the screen until EXE, EXIT, AC/ON or QUIT: 2 QUIT, 3 EXIT, 4 else.
int stat_grid_screen(StatGrid* g, const StatGridView* view, bool vertical_only);
// A cell's six-character text: the value's field, or " ERROR" (message
// 1117, in its code page) for an error value.
void stat_grid_cell_text(const BcdReal* value, MsgText* out);
