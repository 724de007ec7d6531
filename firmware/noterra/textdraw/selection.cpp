// Which part of a strip a clip-mode selection covers, and how each of its
// rows is marked.
#include "firmware/kernel/setup_record.h"
#include "firmware/noterra/state/notr_state.h"
#include "firmware/noterra/textdraw/notr_textdraw.h"
#include "firmware/noterra/wrap/notr_wrap.h"

namespace {
void first_at(NotrSelRows* rows, const char* text, int offset) {
  notr_wrap_offset_to_pos(text, offset, &rows->first_column, &rows->first_row);
}
// The selection ends before the character at `offset`.
void last_before(NotrSelRows* rows, const char* text, int offset) {
  notr_wrap_offset_to_pos(text, offset, &rows->last_column, &rows->last_row);
  // Turns the end into an inclusive column. An offset at column 0 of row 2 gives last_column -1,
  // and then no cell of row 2 is marked.
  --rows->last_column;
}
}  // namespace

int notr_sel_rows(NotrSelRows* rows, const char* text, int32_t n, int cursor) {
  *rows = {0, 0, 0, 0};
  const NotrState& s = g_notr_state;
  // A negative anchor position means that no selection is active.
  if (!text || notr_strip_kind(n) != kNotrKindLine || setup_shift_state() != SHIFT_CLIP || s.sel_anchor_pos < 0)
    return NOTR_SEL_NONE;
  const int32_t a = s.sel_anchor, c = s.cur_strip;
  if (a == c) {
    // With the anchor in the current strip no other strip takes part, and a cursor on the anchor
    // selects nothing.
    if (n != c || cursor == s.sel_anchor_pos) return NOTR_SEL_NONE;
    // The cursor may stand on either side of the anchor: anchor 5 and cursor 2 select offsets 2, 3
    // and 4.
    const int low = cursor < s.sel_anchor_pos ? cursor : s.sel_anchor_pos;
    const int high = cursor < s.sel_anchor_pos ? s.sel_anchor_pos : cursor;
    first_at(rows, text, low);
    last_before(rows, text, high);
    return NOTR_SEL_INSIDE;
  }
  if (n == a) {
    // With the cursor in a strip above, the selection enters the anchor's strip at its start and
    // stops before the anchor; with the cursor below, it runs from the anchor to the end.
    if (c < a) {
      last_before(rows, text, s.sel_anchor_pos);
      return NOTR_SEL_FROM_START;
    }
    first_at(rows, text, s.sel_anchor_pos);
    return NOTR_SEL_TO_END;
  }
  // The current strip mirrors the anchor's: the same order of strips gives it the opposite half.
  if (n == c) {
    if (c < a) {
      first_at(rows, text, cursor);
      return NOTR_SEL_TO_END;
    }
    last_before(rows, text, cursor);
    return NOTR_SEL_FROM_START;
  }
  if ((n > a && n < c) || (n > c && n < a)) return NOTR_SEL_WHOLE;
  return NOTR_SEL_NONE;
}

// Only the bounds that notr_sel_rows filled for the kind are read; the others are still 0.
int notr_row_mark_kind(int sel_kind, const NotrSelRows& rows, int row) {
  switch (sel_kind) {
    case NOTR_SEL_INSIDE:
      // The first row is tested before the last: when both are the same row, it must be marked
      // between two columns, not from column 0. Rows 1 to 3 give FROM, WHOLE and UP_TO.
      if (row == rows.first_row) return rows.last_row > row ? NOTR_ROW_FROM : NOTR_ROW_BETWEEN;
      if (row > rows.first_row && row < rows.last_row) return NOTR_ROW_WHOLE;
      return row == rows.last_row ? NOTR_ROW_UP_TO : NOTR_ROW_PLAIN;
    case NOTR_SEL_TO_END:
      if (row == rows.first_row) return NOTR_ROW_FROM;
      return row > rows.first_row ? NOTR_ROW_WHOLE : NOTR_ROW_PLAIN;
    case NOTR_SEL_FROM_START:
      if (row == rows.last_row) return NOTR_ROW_UP_TO;
      return row < rows.last_row ? NOTR_ROW_WHOLE : NOTR_ROW_PLAIN;
    case NOTR_SEL_WHOLE:
      return NOTR_ROW_WHOLE;
    default:
      return NOTR_ROW_PLAIN;
  }
}
