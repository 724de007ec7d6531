// Cursor moves of the text key step: over the wrapped rows (dropped blanks
// skipped) and out into the neighbouring strips; in clip mode the anchor
// becomes active first and the cursor stays inside the text strips.
#include "firmware/kernel/setup_record.h"
#include "firmware/noterra/docitem/notr_doc.h"
#include "firmware/noterra/state/notr_state.h"
#include "firmware/noterra/state/notr_text_length.h"
#include "firmware/noterra/textkey/notr_textkey.h"
#include "firmware/noterra/wrap/notr_wrap.h"
#include "registry/key_codes.h"

namespace {
// Moves the cursor one character or one wrapped row, or reports that it leaves the strip. The
// offset in e->cursor counts bytes while the cursor stays in the strip. When a vertical move finds
// a neighbouring strip to enter, e->cursor holds a character index instead, and the UP or DOWN
// result tells the line editor to read it so. Clip keys share these paths but do not enter a
// non-text strip vertically.
const char* text_of(const NotrTextEditor* e) { return reinterpret_cast<const char*>(e->line.text); }

// Walks from the start because characters take one or two bytes and cannot be told apart
// backwards. With sizes 1, 2, 1 and offset 3 it steps 0, 1 and returns 1. Offset 0 returns 0.
int previous_char(const char* text, int offset) {
  int at = 0;
  for (;;) {
    const int next = at + notr_char_size(text, at);
    if (next >= offset) return at;
    at = next;
  }
}
int next_char(const char* text, int offset) { return offset + notr_char_size(text, offset); }

// The character index of a column on a row of strip n's text.
int index_in_strip(int32_t n, int column, int row) {
  const char* text = notr_strip_text(n);
  if (!text) return 0;
  int offset = 0;
  notr_wrap_pos_to_offset(text, &offset, column, row);
  return notr_char_index(text, offset);
}

void activate_anchor() {
  NotrState& s = g_notr_state;
  // Only negative values are converted, so repeating this for each clip key leaves an active
  // anchor alone.
  if (s.sel_anchor < 0) s.sel_anchor = -1 - s.sel_anchor;
  if (s.sel_anchor_pos < 0) s.sel_anchor_pos = -1 - s.sel_anchor_pos;
}

int move_right(NotrTextEditor* e) {
  const char* text = text_of(e);
  if (!text[e->cursor]) return NOTR_TEXT_NEXT;
  int at = next_char(text, e->cursor);
  // A blank dropped at a wrap has no place on screen, so stopping on it would look like a key
  // press without effect.
  if (notr_wrap_is_dropped_blank(text, at)) ++at;
  e->cursor = static_cast<uint16_t>(at);
  return NOTR_TEXT_REDRAW;
}

int move_left(NotrTextEditor* e) {
  const char* text = text_of(e);
  if (e->cursor == 0) return NOTR_TEXT_PREVIOUS;
  int at = previous_char(text, e->cursor);
  // The same skip backwards; at 0 there is nothing further left to step to.
  if (at > 0 && notr_wrap_is_dropped_blank(text, at)) at = previous_char(text, at);
  e->cursor = static_cast<uint16_t>(at);
  return NOTR_TEXT_REDRAW;
}

int move_up(NotrTextEditor* e, bool clip) {
  const char* text = text_of(e);
  int column = 0, row = 0;
  notr_wrap_offset_to_pos(text, e->cursor, &column, &row);
  if (row > 0) {
    int offset = 0;
    notr_wrap_pos_to_offset(text, &offset, column, row - 1);
    e->cursor = static_cast<uint16_t>(offset);
    return NOTR_TEXT_REDRAW;
  }
  const int32_t n = g_notr_state.cur_strip;
  if (n > 0 && notr_strip_kind(n - 1) == kNotrKindLine) {
    const int rows = notr_wrap_count_rows(notr_strip_text(n - 1));
    // Enters on the last row of the strip above, keeping the column. Rows count from 0, so 3 rows
    // give row 2.
    e->cursor = static_cast<uint16_t>(index_in_strip(n - 1, column, rows - 1));
  } else if (n > 0 && clip) {
    // The selection cannot go on into a non-text strip, so it is stretched to this strip's start
    // instead.
    e->cursor = 0;
    return NOTR_TEXT_REDRAW;
  } else if (n > 0) {
    e->cursor = static_cast<uint16_t>(notr_char_index(text, e->cursor));
  }
  return NOTR_TEXT_UP;
}

int move_down(NotrTextEditor* e, bool clip) {
  const char* text = text_of(e);
  int column = 0, row = 0;
  const int rows = notr_wrap_offset_to_pos(text, e->cursor, &column, &row);
  // With 3 rows, row 1 still moves down inside the strip, while row 2 leaves it.
  if (row + 1 < rows) {
    int offset = 0;
    notr_wrap_pos_to_offset(text, &offset, column, row + 1);
    e->cursor = static_cast<uint16_t>(offset);
    return NOTR_TEXT_REDRAW;
  }
  const int32_t n = g_notr_state.cur_strip;
  if (n + 1 >= g_notr_state.strip_count) return NOTR_TEXT_DOWN;
  if (notr_strip_kind(n + 1) == kNotrKindLine) {
    e->cursor = static_cast<uint16_t>(index_in_strip(n + 1, column, 0));
  } else if (clip) {
    // The counterpart of moving up: the selection stretches to the end of the text.
    e->cursor = static_cast<uint16_t>(notr_line_length(&e->line));
    return NOTR_TEXT_REDRAW;
  } else {
    e->cursor = static_cast<uint16_t>(notr_char_index(text, e->cursor));
  }
  return NOTR_TEXT_DOWN;
}
}  // namespace

int notr_text_move(NotrTextEditor* e, uint32_t key) {
  g_setup_record[SETUP_INSERT] = 2;
  // Relies on the four clip codes lying between these two and the plain arrow codes lying outside.
  const bool clip = key >= KEY_CLIP_UP && key <= KEY_CLIP_DOWN;
  if (clip) activate_anchor();
  switch (key) {
    case KEY_RIGHT:
    case KEY_CLIP_RIGHT:
      return move_right(e);
    case KEY_LEFT:
    case KEY_CLIP_LEFT:
      return move_left(e);
    case KEY_UP:
    case KEY_CLIP_UP:
      return move_up(e, clip);
    default:
      return move_down(e, clip);
  }
}
