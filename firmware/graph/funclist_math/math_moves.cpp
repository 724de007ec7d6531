// The cursor of the math list: entries placed by pixels, tall entries
// scrolled through by rows, wrap-around at the ends, and the edit cursor
// kept in view.
#include "firmware/graph/funclist_math/funclist_math.h"
#include "firmware/graph/funcs/graph_funcs.h"
#include "firmware/kernel/keys/key_read.h"

namespace {
constexpr int kArea = kFuncListBottom - kFuncListTop;  // 144 rows
constexpr int kRow = 24;

void first_line(GraphFuncListEntry* e) { graph_func_entry_set(e, 1); }
void last_line(GraphFuncListEntry* e) {
  graph_func_entry_set(e, kGraphFuncCount);
  e->xt_line = 0;
}
// Measuring writes width, height, label and label width into the entry, here with plain 0, which
// is why redraw measures again with 1 after a scroll.
int height_of(GraphFuncListEntry* e) {
  graph_func_entry_measure(e, 0);
  return e->height;
}
}  // namespace

void graph_func_list_scroll(GraphFuncListEntry* entry, int* y) {
  const int h = height_of(entry);
  // An entry taller than the area that already covers it stays put, so scrolling inside it is not
  // undone.
  if (h > kArea && *y < kFuncListTop + 1 && *y + h > kArea - 1) return;
  if (*y + h <= kFuncListBottom) {
    if (*y < kFuncListTop) *y = kFuncListTop;
  } else {
    *y = h > kArea ? kFuncListTop : kFuncListBottom - h;
  }
  // The walks below run on a copy, so the caller's entry keeps its line and only y shifts.
  GraphFuncListEntry e = *entry;
  int bottom = *y + h;
  while (graph_func_entry_next(&e) == 0) bottom += height_of(&e);
  if (bottom < kFuncListBottom) *y += kFuncListBottom - bottom;
  e = *entry;
  int top = *y;
  while (graph_func_entry_prev(&e) == 0) top -= height_of(&e);
  // Checked after the bottom gap, so when both ends cannot be met the first line at the top wins.
  if (top > kFuncListTop) *y -= top - kFuncListTop;
}

void graph_func_list_move_2d(uint32_t key, int no_wrap, GraphFuncListEntry* entry, int* y) {
  GraphFuncListEntry& e = *entry;
  const int h = height_of(&e);
  switch (key) {
    case KEY_UP:
      // From 30 rows above the top, two presses give 6 above and then the top itself; the entry
      // changes on the third.
      if (*y < kFuncListTop) {  // a tall entry shows its upper rows first
        *y = *y + kRow > kFuncListTop ? kFuncListTop : *y + kRow;
        return;
      }
      if (graph_func_entry_prev(&e) == 0) {
        // A tall entry is entered from its lower end. Any other may land above the top, which
        // graph_func_list_scroll corrects.
        const int nh = height_of(&e);
        *y = nh > kArea ? kFuncListBottom - nh : *y - nh;
      } else if (!no_wrap) {
        last_line(&e);
        *y = kFuncListBottom - height_of(&e);
      }
      return;
    case KEY_DOWN:
    case kFuncAdvance:
      // kFuncAdvance skips the stepping through a tall entry and, further down, the wrap-around.
      if (key == KEY_DOWN && *y + h > kFuncListBottom) {
        *y = *y - kRow < kFuncListBottom - h ? kFuncListBottom - h : *y - kRow;
        return;
      }
      // h was measured before the step, so it is the height of the entry being left.
      if (graph_func_entry_next(&e) == 0) {
        *y += h;
      } else if (key == KEY_DOWN && !no_wrap) {
        first_line(&e);
        *y = kFuncListTop;
      }
      return;
    case kFuncFirst:
      first_line(&e);
      *y = kFuncListTop;
      return;
    case kFuncLast:
      last_line(&e);
      *y = kFuncListBottom - height_of(&e);
      return;
    // Pages back to the furthest entry whose top is still inside the area and puts it at the
    // bottom. With 24-row entries and y 72 below the top, that is three entries back.
    case KEY_SHIFT_UP: {
      GraphFuncListEntry walk = e;
      int top = *y;
      bool stepped = false;
      while (top > kFuncListTop - 1) {
        GraphFuncListEntry back = walk;
        if (graph_func_entry_prev(&back)) break;
        top -= height_of(&back);
        if (top <= kFuncListTop - 1) break;
        walk = back;
        stepped = true;
      }
      // With no entry taken, the condition itself steps walk back by one; on the first line
      // nothing changes.
      if (!stepped && graph_func_entry_prev(&walk)) return;
      e = walk;
      *y = kFuncListBottom - height_of(&e);
      return;
    }
    // The mirror of paging up: a 24-row entry at the top of the 144 rows moves five such entries
    // on, and the fifth goes to the top.
    case KEY_SHIFT_DOWN: {
      GraphFuncListEntry walk = e;
      int bottom = *y + h;
      bool stepped = false;
      for (;;) {
        GraphFuncListEntry next = walk;
        if (graph_func_entry_next(&next)) break;
        const int nb = bottom + height_of(&next);
        if (nb > kFuncListBottom) break;  // the entry that crosses the bottom is not taken
        walk = next;
        bottom = nb;
        stepped = true;
        if (nb == kFuncListBottom) break;
      }
      if (!stepped && graph_func_entry_next(&walk)) return;
      e = walk;
      *y = kFuncListTop;
      return;
    }
    default:
      return;
  }
}

// c is the cursor's y as last drawn, so after a move it is stale and the caller must lay the text
// out again.
int graph_func_list_follow_cursor(int* y, int height, int c) {
  // The first rule that applies: a cursor outside the area is brought in by
  // its distance, one near an edge of a tall entry by a step.
  const int before = *y;
  if (c < kFuncListTop)
    *y += kFuncListTop - c;
  else if (c > kArea)
    *y += kArea - c;
  else if (c < 49 && *y < kFuncListTop)
    *y = *y >= -49 ? kFuncListTop : *y + 49;
  else if (c > 118 && *y + height > kFuncListBottom)
    *y = *y + height - kFuncListBottom > 26 ? *y - 26 : kFuncListBottom - height;
  return *y != before ? 1 : 0;
}
