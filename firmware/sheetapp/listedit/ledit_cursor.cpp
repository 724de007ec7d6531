// The cursor rules of the list editor: moves, wraps, the shown lists and
// the view check after every key.
#include "firmware/kernel/setup_record.h"
#include "firmware/sheetapp/listedit/ledit_internal.h"
#include "firmware/storage/lists/lists.h"

// Owns g_ledit and keeps its cursor, window and count in step. The key functions move the cursor
// by one row or list, with one append row past the last element as a place to stand.
// ledit_view_check then applies the limits of the present SUB setting, so it belongs after a key
// and before drawing.
ListEditorState g_ledit;

namespace {
ListEditorState& s = g_ledit;

// Data rows of the window: 5 without the SUB row, 4 with it.
int32_t rows() { return 5 - s.sub; }

// The row past the last element, where typing appends (the last row itself
// for a full list).
int32_t append_row() { return s.count >= kLeditLastRow ? kLeditLastRow : s.count + 1; }
}  // namespace

int32_t ledit_count(int32_t list) { return static_cast<int32_t>(var_list_dim(0, static_cast<uint8_t>(list))); }

void ledit_reset_view() {
  s.row = 1, s.top = 1, s.current = 1, s.first = 1;
  s.graph = false;
}

bool ledit_follow_list_file() {
  if (g_setup_record[SETUP_LIST_FILE] == s.list_file) return false;
  ledit_reset_view();
  s.list_file = g_setup_record[SETUP_LIST_FILE];
  s.count = ledit_count(s.current);
  return true;
}

void ledit_key_up() {
  if (s.row == kLeditSubRow) {
    s.row = kLeditHeaderRow;
  } else if (s.row == 1 && s.sub) {
    s.row = kLeditSubRow;
  } else if (s.row == kLeditHeaderRow) {
    s.row = s.count + 1 > kLeditLastRow ? kLeditLastRow : s.count + 1;
    const int32_t top = s.row - rows() + 1;
    // With 10 elements and no SUB row the cursor wraps to row 11 and top becomes 11 - 5 + 1 = 7,
    // which puts it on the bottom line.
    s.top = s.row == kLeditLastRow ? kLeditLastRow + 1 - rows() : top > 1 ? top : 1;
  } else {
    if (s.row == s.top && s.top > 1) --s.top;
    --s.row;
  }
}

void ledit_key_down() {
  if (s.row == kLeditSubRow) {
    s.row = 1;
  } else if (s.row == kLeditHeaderRow) {
    s.row = s.sub ? kLeditSubRow : 1;
  } else if (s.row > s.count || s.row >= kLeditLastRow) {
    s.row = kLeditHeaderRow, s.top = 1;
  } else {
    ++s.row;
    if (s.row > s.top + rows() - 1) s.top = s.row - (4 - s.sub);
  }
}

void ledit_clamp_cursor() {
  s.count = ledit_count(s.current);
  if (s.row == kLeditHeaderRow || s.row <= s.count) return;
  s.row = append_row();
  // Sized for five data rows: 10 elements give row 11 and top 7. With the SUB row leaving four,
  // ledit_view_check moves top on to 8.
  s.top = s.count < 5 ? 1 : s.count - 3;
}

void ledit_key_left() {
  if (s.current <= 1) return;
  if (s.current == s.first) --s.first;
  --s.current;
  ledit_clamp_cursor();
}

void ledit_key_right() {
  if (s.current >= kLeditLists) return;
  if (s.current == s.first + kLeditShown - 1) ++s.first;
  ++s.current;
  ledit_clamp_cursor();
}

void ledit_top_bottom(bool bottom) {
  if (!bottom) {
    s.row = 1, s.top = 1;
    return;
  }
  s.row = append_row();
  s.top = s.row < 6 ? 1 : s.row + s.sub - 4;
}

void ledit_view_check() {
  s.sub = g_setup_record[SETUP_SUB_NAME] == 0 ? 1 : 0;
  if (!s.sub && s.row == kLeditSubRow) s.row = 1;
  // Lets the window run one line past row 999: without the SUB row, top 996 covers 996 to 1000,
  // and the drawing leaves 1000 blank.
  if (s.top > 996 + s.sub) s.top = 996 + s.sub;
  if (s.top < 1) s.top = 1;
  if (s.row > 0 && s.row > s.top + rows() - 1) s.top = s.row + s.sub - 4;
  // Counted again because a command may have shortened the list under the cursor.
  s.count = ledit_count(s.current);
  if (s.row > 0 && s.row > s.count) {
    s.row = append_row();
    s.top = s.row > rows() ? s.row + s.sub - 4 : 1;
  }
}
