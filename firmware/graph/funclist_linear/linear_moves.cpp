// The cursor of the linear list: UP and DOWN with the wrap-around at the
// ends and the scrolling by one row; a parametric function takes two rows.
#include "firmware/graph/funclist/funclist.h"
#include "firmware/graph/funclist_linear/funclist_linear.h"
#include "firmware/graph/funcs/graph_funcs.h"
#include "host/core/key_queue.h"
#include "registry/key_codes.h"

namespace {
bool parametric(int n) { return graph_func_is_parametric(graph_func_type(n)); }
int rows_of(int n) { return parametric(n) ? 2 : 1; }

struct Bottom {
  int n;
  int last_line;  // the line of it that the last visible row shows
};

// The last function that starts on a visible row.
Bottom bottom_of(const GraphFuncListPos& p) {
  int row = p.top_line ? 0 : 1, n = p.top, last = p.top, last_row = row;
  while (n <= kGraphFuncCount && row <= kFuncListRows) {
    last = n;
    last_row = row;
    row += rows_of(n);
    ++n;
  }
  const bool half = parametric(last) && last_row == kFuncListRows;
  return {last, parametric(last) && !half ? 1 : 0};
}

bool on_top_row(const GraphFuncListPos& p) { return p.cursor == p.top && p.cursor_line == p.top_line; }
bool on_bottom_row(const GraphFuncListPos& p) {
  const Bottom b = bottom_of(p);
  return p.cursor == b.n && p.cursor_line == b.last_line;
}

void scroll_down(GraphFuncListPos* p) {
  if (parametric(p->top) && p->top_line == 0) {
    p->top_line = 1;
  } else {
    p->top_line = 0;
    ++p->top;
  }
}

void move_up(GraphFuncListPos* p, int no_wrap) {
  const bool t_param = parametric(p->cursor);
  if (t_param && p->cursor_line == 1) {
    if (on_top_row(*p)) p->top_line = 0;
    p->cursor_line = 0;
    return;
  }
  if (!on_top_row(*p)) {
    if (p->cursor == 1) return;
    --p->cursor;
    p->cursor_line = parametric(p->cursor) ? 1 : 0;
    return;
  }
  if (p->top > 1) {
    --p->top;
    --p->cursor;
    p->top_line = p->cursor_line = parametric(p->cursor) ? 1 : 0;
    return;
  }
  if (no_wrap) return;
  p->cursor = kGraphFuncCount;
  graph_func_list_wrap_bottom(p);
  p->cursor_line = parametric(kGraphFuncCount) ? 1 : 0;
}

void move_down(GraphFuncListPos* p, int no_wrap) {
  if (parametric(p->cursor) && p->cursor_line == 0) {
    const bool bottom = on_bottom_row(*p);
    p->cursor_line = 1;
    if (bottom) scroll_down(p);
    return;
  }
  if (!on_bottom_row(*p)) {
    if (p->cursor < kGraphFuncCount) {
      ++p->cursor;
      p->cursor_line = 0;
    }
    return;
  }
  if (p->cursor < kGraphFuncCount) {
    ++p->cursor;
    p->cursor_line = 0;
    scroll_down(p);
    return;
  }
  if (no_wrap) return;
  *p = {1, 0, 1, 0};
}
}  // namespace

void graph_func_list_wrap_bottom(GraphFuncListPos* p) {
  int rows = 0;
  for (int n = kGraphFuncCount; n >= 1; --n) {
    rows += rows_of(n);
    if (rows >= kFuncListRows) {
      p->top = n;
      p->top_line = rows > kFuncListRows ? 1 : 0;
      return;
    }
  }
  p->top = 1;
  p->top_line = 0;
}

void graph_func_list_cursor_move(GraphFuncListPos* position, uint32_t key, int no_wrap) {
  if (key == KEY_UP)
    move_up(position, no_wrap);
  else if (key == KEY_DOWN)
    move_down(position, no_wrap);
  else
    return;
  // Keys typed ahead while the list redraws do not run on.
  key_flush();
}
