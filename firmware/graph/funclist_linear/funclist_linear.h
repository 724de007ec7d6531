#pragma once
// The linear form of the function list: one text row a line (a parametric
// function on two), the cursor with its wrap-around and scrolling, and the
// one-line editor of an entry. The screen that owns the list keeps the
// position and runs its keys.
#include <cstdint>

// The list position, owned by the calling screen.
struct GraphFuncListPos {
  int32_t top;          // function (1..20) on the first list row
  int32_t top_line;     // 1: the first row shows the Yt line of a parametric top function
  int32_t cursor;       // function under the cursor
  int32_t cursor_line;  // 1 on the Yt line of a parametric function
};

constexpr int kFuncListRows = 6;  // text rows 1..6

// Draws the list with the style column of the running application.
void graph_func_list_draw_app(int top, int top_line, int cursor, int cursor_line);
// Draws the title and the six rows.
void graph_func_list_draw_linear(int top, int top_line, int cursor, int cursor_line, int style_column);
// UP or DOWN on a position; no_wrap 1 keeps the cursor at the ends.
void graph_func_list_cursor_move(GraphFuncListPos* position, uint32_t key, int no_wrap);
// top and top line so that function 20 ends on the last list row.
void graph_func_list_wrap_bottom(GraphFuncListPos* position);
// Edits the cursor entry: 0 stored, -2 EXIT, -1 QUIT, -6 a refused start key.
// token_flag 1: the start key is a character or token.
int graph_func_edit_line(uint32_t key, int token_flag, int top, int top_line, int cursor, int cursor_line);
// The same, then (after a store) DOWN unless the cursor is on the last line
// of function 20.
int graph_func_edit_and_advance(uint32_t key, int token_flag, GraphFuncListPos* position);
