// Removing one screen row of a text strip (AC, and the "Delete Line?"
// action).
#include <cstring>

#include "firmware/kernel/setup_record.h"
#include "firmware/noterra/splitjoin/notr_splitjoin.h"
#include "firmware/noterra/state/notr_state.h"
#include "firmware/noterra/stripops/notr_stripops.h"
#include "firmware/noterra/view/notr_view.h"
#include "firmware/noterra/wrap/notr_wrap.h"

namespace {
// A row with another row behind it is closed up in the line buffer alone, while the last row is
// cut off and its strip stored and redrawn at once. Both paths find rows as byte offsets from the
// wrap code and apply the same offsets to text and colours, so each character keeps its colour.
int row_start(const char* text, int row) {
  int offset = 0;
  notr_wrap_pos_to_offset(text, &offset, 0, row);
  return offset;
}
}  // namespace

void notr_delete_screen_row(NotrTextEditor* e, int row) {
  g_setup_record[SETUP_INSERT] = 2;
  NotrLineBuffer& line = e->line;
  const char* text = reinterpret_cast<const char*>(line.text);
  const int length = notr_line_length(&line);
  const int rows = notr_wrap_count_rows(text);
  if (row < 0 || row >= rows) return;
  const int start = row_start(text, row);
  if (row + 1 < rows) {
    // Not the last row: the rest moves over it; the line editor stores it.
    const int next = row_start(text, row + 1);
    const int tail = length - next;
    std::memmove(line.text + start, line.text + next, static_cast<size_t>(tail));
    std::memmove(line.colors + start, line.colors + next, static_cast<size_t>(tail));
    // The move leaves old bytes behind the shortened text. With length 50, start 21 and next 42
    // the tail is 8 bytes, so everything from byte 29 on is cleared.
    std::memset(line.text + start + tail, 0, kNotrTextBuffer - static_cast<size_t>(start + tail));
    std::memset(line.colors + start + tail, kNotrPlainColor, kNotrTextBuffer - static_cast<size_t>(start + tail));
    e->cursor = static_cast<uint16_t>(start);
    return;
  }
  std::memset(line.text + start, 0, kNotrTextBuffer - static_cast<size_t>(start));
  std::memset(line.colors + start, kNotrPlainColor, kNotrTextBuffer - static_cast<size_t>(start));
  e->cursor = static_cast<uint16_t>(start);
  const int32_t n = g_notr_state.cur_strip;
  NotrStripDesc desc = {};
  notr_get_strip_extent(0, &desc, n);
  if (start == 0) line.has_colors = 0;
  // Cutting from byte 0 empties the strip, so its memo goes too. It is copied to saved_memo before
  // the drop, because undo brings it back from there.
  if (start == 0 && (notr_desc_kind(desc) & kNotrMemoBit)) {
    notr_load_strip_memo(n, &e->saved_memo);
    e->memo_undo = kNotrMemoUndoDeleted;
    notr_measure_strip(&desc, text);
    notr_drop_strip_memo(&e->memo, &desc, n, &line);
    e->desc = desc;
  } else {
    notr_store_text_strip(n, &line);
  }
  notr_redraw_document(1, e->mark_colour, static_cast<int>(e->mark_mode));
}
