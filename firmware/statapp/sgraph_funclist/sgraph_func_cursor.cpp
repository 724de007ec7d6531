// The cursor of the statistical graph screens' function lists.
#include "firmware/statapp/sgraph_funclist/sgraph_func_cursor.h"

#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"

// Drives one cursor over two list forms. The flag stored at the start picks the state the other
// calls use: the position for the linear list, the measured entry for the math list. It is not
// read from the setup again, so a changed input mode needs a new start.
bool sgraph_func_list_linear() { return g_setup_record[SETUP_INPUT_MODE] == 1; }

void sgraph_func_cursor_start(SgraphFuncCursor* cursor, bool linear) {
  *cursor = {};
  cursor->linear = linear;
  cursor->pos = {1, 0, 1, 0};
  graph_func_entry_set(&cursor->entry, 1);
  cursor->entry.top_y = kFuncListTop;
}

void sgraph_func_cursor_draw(SgraphFuncCursor* cursor) {
  if (cursor->linear)
    graph_func_list_draw_app(cursor->pos.top, cursor->pos.top_line, cursor->pos.cursor, cursor->pos.cursor_line);
  else
    graph_func_list_select_app(&cursor->entry);
}

void sgraph_func_cursor_clip_highlight(SgraphFuncCursor* cursor) {
  // The linear list draws its cursor row reversed already.
  if (!cursor->linear) graph_func_entry_draw(&cursor->entry, 1);
}

bool sgraph_func_cursor_move(SgraphFuncCursor* cursor, uint32_t key) {
  if (cursor->linear) {
    // False leaves the key to the caller; the page keys are not taken in this form.
    if (key != KEY_UP && key != KEY_DOWN) return false;
    graph_func_list_cursor_move(&cursor->pos, key, 0);
    return true;
  }
  if (key != KEY_UP && key != KEY_DOWN && key != KEY_SHIFT_UP && key != KEY_SHIFT_DOWN && key != kFuncAdvance)
    return false;
  graph_func_list_move_2d(key, 0, &cursor->entry, &cursor->entry.top_y);
  graph_func_list_scroll(&cursor->entry, &cursor->entry.top_y);
  return true;
}

int sgraph_func_cursor_number(const SgraphFuncCursor* cursor) {
  return cursor->linear ? cursor->pos.cursor : cursor->entry.n;
}

int sgraph_func_cursor_yt_line(const SgraphFuncCursor* cursor) {
  if (cursor->linear) return cursor->pos.cursor_line;
  // Outside a parametric function the answer is 0, whatever the Xt flag holds.
  return cursor->entry.parametric && !cursor->entry.xt_line ? 1 : 0;
}

void sgraph_func_cursor_refresh(SgraphFuncCursor* cursor) {
  if (cursor->linear) return;
  // The top is kept across the new measurement so the entry stays in place, and the scroll then
  // runs with its new size.
  const int32_t y = cursor->entry.top_y;
  graph_func_entry_set(&cursor->entry, cursor->entry.n);
  cursor->entry.top_y = y;
  graph_func_list_scroll(&cursor->entry, &cursor->entry.top_y);
}
