#pragma once
// The value table the graph screen shows instead of the graph (full
// layout) or beside it (split layout): the cells of the screen's table
// matrix under their column headings, the blue brackets, the highlighted
// cell with its full value, and the name line of the selected column.
// Matrix column 1 is the variable; table column c is matrix column c + 1.
// Everything is redrawn from the matrix and the screen's table view.
#include <cstdint>

#include "firmware/graph/screen/graph_screen.h"

// The kind of the table's first entry, a Recursion table (14) by its type
// in SETUP byte 48: 9 (an), 10 (an+1), 11 (an+2).
int graph_table_kind(const GraphScreen* screen);
// The function entry whose values stand in table column n (n >= 1), by
// the kind of the table's first entry and the derivative bit (bit 7 of
// the arrangement): 2, 3 or 5 columns a function. -1 for n = 0.
int graph_table_column_func(const GraphScreen* screen, int n);
// The heading text of table column n (0: the variable) into out (32 bytes).
void graph_table_heading_text(const GraphScreen* screen, int n, char* out);
// The heading centred over slot s (x 84s + 48) at y 24, underlined in blue.
void graph_table_heading(const GraphScreen* screen, int n, int slot);
// The top line for table column n: "dY/dX" and the like for a derivative
// column, else the function's formula line; n = 0 clears it.
void graph_table_column_title(GraphScreen* screen, int n);
// The brackets around the shown cells: c slots (0: more columns follow, no
// right bracket), top flag t (the first row is shown), R rows from the top
// row to the end; layout 0 full, 1 split.
void graph_table_frame(int c, int t, int rows, int layout);
// The table in the layout of the screen's arrangement. In the split layout
// the key (UP and DOWN do not compose the graph again) and the mode (0
// highlight and bottom value line, 1 highlight only, 2 neither) count.
void graph_table_draw(uint32_t key, GraphScreen* screen, int mode);
// The x that centres the text (medium font) between x1 and x2, each
// division truncated; -1 for an empty text.
int graph_center_text_x(int x1, int x2, const char* text);
