// What the detail editor's keys do to the memo text, its cursor and the
// view, without drawing: the cursor never leaves the eight shown rows.
#include <cstdlib>
#include <cstring>

#include "firmware/input/input.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/noterra/memodetail/notr_memodetail.h"
#include "firmware/noterra/wrap/notr_wrap.h"

namespace {
// Edits a memo's text buffer in place and keeps a byte-offset cursor and a top row in step with
// it. Typed characters and editing or arrow keys enter by separate functions, and a handled change
// ends by bringing the view to the cursor's row. Row positions are not stored: they are asked of
// the wrap functions each time, so a row number holds only until the text changes.
constexpr int kMemoCapacity = static_cast<int>(kNotrTextBuffer) - 1;
constexpr uint8_t kInsertMode = 2;

struct Place {
  int x, row;
};
Place place(const char* text, int offset) {
  Place p{};
  notr_memo_wrap_offset_to_pos(text, offset, &p.x, &p.row);
  return p;
}
int length(const char* text) { return input_text_length(text); }
int rows(const char* text) { return notr_memo_wrap_count_rows(text); }

void left(const char* text, NotrMemoDetailView* v) {
  if (v->cursor <= 0) return;
  v->cursor = input_prev_char(text, v->cursor);
  // A dropped blank has no place on a row, so the cursor steps over it; offset 0 has nothing
  // before it to step to.
  if (v->cursor > 0 && notr_memo_wrap_is_dropped_blank(text, v->cursor)) v->cursor = input_prev_char(text, v->cursor);
  // At the start of the first shown row: the row above comes into view.
  int start = 0, end = 0;
  if (v->top_row > 0 && notr_memo_wrap_row_span(text, v->top_row, &start, &end) && v->cursor == start &&
      place(text, v->cursor).row == v->top_row)
    --v->top_row;
}

void right(const char* text, NotrMemoDetailView* v) {
  const int len = length(text);
  if (v->cursor >= len) return;
  v->cursor += input_char_width_at(text, v->cursor);
  if (v->cursor < len && notr_memo_wrap_is_dropped_blank(text, v->cursor))
    v->cursor += input_char_width_at(text, v->cursor);
}

// UP and DOWN: the cursor to the neighbouring row; at the view's edge the
// view moves with it.
void vertical(const char* text, NotrMemoDetailView* v, int step) {
  // The column comes from the present position and is not remembered, so crossing a short row can
  // shift it for the rows after.
  const Place p = place(text, v->cursor);
  const int target = p.row + step;
  if (target < 0 || target >= rows(text)) return;
  // With top_row 2 and the cursor on row 9, DOWN targets row 10, which is not below 2 + 8, so
  // top_row becomes 3.
  if (target < v->top_row || target >= v->top_row + kNotrMemoViewRows) notr_memo_scroll(text, v, step);
  v->cursor = notr_memo_cursor_row_move(text, v->cursor, p.x, target);
}
}  // namespace

int notr_memo_cursor_row_move(const char* text, int cursor, int x, int row) {
  const int len = length(text);
  int best = -1, best_distance = 0;
  // The end of the text is a candidate too; there the step is 1, which ends the loop without
  // measuring a character past the end.
  for (int at = 0; at <= len; at += at < len ? input_char_width_at(text, at) : 1) {
    if (at < len && notr_memo_wrap_is_dropped_blank(text, at)) continue;
    const Place p = place(text, at);
    if (p.row != row) continue;
    const int distance = std::abs(p.x - x);
    // Offsets rise with x along a row, so the first of two equal ones is the left one.
    if (best < 0 || distance < best_distance) best = at, best_distance = distance;
  }
  return best < 0 ? cursor : best;
}

void notr_memo_scroll(const char* text, NotrMemoDetailView* v, int rows_by) {
  v->top_row += rows_by;
  const int last_top = rows(text) - kNotrMemoViewRows;
  // The order of the clamps matters: 12 rows give a last top of 4, but 5 rows give -3, which the
  // second test raises to 0.
  if (v->top_row > last_top) v->top_row = last_top;
  if (v->top_row < 0) v->top_row = 0;
}

void notr_memo_detail_follow(const char* text, NotrMemoDetailView* v) {
  const int row = place(text, v->cursor).row;
  if (row < v->top_row) v->top_row = row;
  while (row > v->top_row + kNotrMemoViewRows - 1) ++v->top_row;
}

int notr_memo_detail_type(char* text, NotrMemoDetailView* v, uint32_t code) {
  g_setup_record[SETUP_INSERT] = kInsertMode;
  const int at = input_put_char(v->cursor, text, kMemoCapacity, code);
  // An unmoved cursor is the sign that nothing was put in.
  if (at == v->cursor) return 0;
  v->cursor = at;
  notr_memo_detail_follow(text, v);
  return 1;
}

int notr_memo_detail_key(char* text, NotrMemoDetailView* v, uint32_t key) {
  int changed = 0;
  switch (key) {
    case KEY_DEL: {
      if (!text[0]) break;
      g_setup_record[SETUP_INSERT] = kInsertMode;
      // Measured before the deletion, which can wrap the text anew and move the cursor to another
      // row.
      const bool on_first = place(text, v->cursor).row == v->top_row;
      int scroll = 0;
      input_move_cursor(KEY_DEL, text, kMemoCapacity, &v->cursor, &scroll, 0);
      if (on_first && v->top_row > 0) --v->top_row;
      changed = 1;
      break;
    }
    case KEY_AC:
      if (!text[0]) break;
      text[0] = 0;
      v->cursor = v->top_row = 0;
      changed = 1;
      break;
    case KEY_LEFT:
      left(text, v);
      break;
    case KEY_RIGHT:
      right(text, v);
      break;
    case KEY_UP:
      vertical(text, v, -1);
      break;
    case KEY_DOWN:
      vertical(text, v, 1);
      break;
    default:
      return 0;
  }
  // A deletion can leave fewer rows than top_row: with top_row 5 and 4 rows left it becomes 3,
  // before the view follows the cursor.
  if (v->top_row > 0 && v->top_row > rows(text) - 1) v->top_row = rows(text) - 1;
  notr_memo_detail_follow(text, v);
  return changed;
}
