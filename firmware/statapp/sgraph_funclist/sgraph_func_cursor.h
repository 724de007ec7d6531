#pragma once
// The cursor over the graph functions as the statistical graph screens'
// function lists keep it, in the math form (form A) or the linear form
// (form B, SETUP byte 83 = 1) of the function-list layer.
#include <cstdint>

#include "firmware/graph/funclist_linear/funclist_linear.h"
#include "firmware/graph/funclist_math/funclist_math.h"

struct SgraphFuncCursor {
  bool linear;  // form B
  GraphFuncListPos pos;
  GraphFuncListEntry entry;
};

// 1 when SETUP byte 83 asks for the linear form.
bool sgraph_func_list_linear();
// The cursor on function 1, the first row at y 24.
void sgraph_func_cursor_start(SgraphFuncCursor* cursor, bool linear);
// Draws the list of the running application with the cursor.
void sgraph_func_cursor_draw(SgraphFuncCursor* cursor);
// The cursor's line drawn as the clip selection (clip mode).
void sgraph_func_cursor_clip_highlight(SgraphFuncCursor* cursor);
// Moves the cursor when the key moves it in this form (form A: UP, DOWN,
// the page keys and the list's redraw code; form B: UP and DOWN): true then.
bool sgraph_func_cursor_move(SgraphFuncCursor* cursor, uint32_t key);
// The function under the cursor (1..20), and whether the cursor is on the
// Yt line of a parametric function.
int sgraph_func_cursor_number(const SgraphFuncCursor* cursor);
int sgraph_func_cursor_yt_line(const SgraphFuncCursor* cursor);
// After the current function changed (deleted, edited): the entry measured
// again for the math form.
void sgraph_func_cursor_refresh(SgraphFuncCursor* cursor);
