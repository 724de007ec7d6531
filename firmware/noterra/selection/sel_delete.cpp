// Deleting a selection: within one strip, or over several strips, where
// the whole strips between its ends go and the rest of its last strip is
// joined to its first strip by the refill rule.
#include <cstring>

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/noterra/selection/notr_refill.h"
#include "firmware/noterra/selection/notr_selection.h"
#include "firmware/noterra/state/notr_state.h"
#include "firmware/noterra/state/notr_text_length.h"
#include "firmware/noterra/stripops/notr_stripops.h"
#include "firmware/noterra/view/notr_view.h"
#include "registry/error_codes.h"

namespace {
bool has_memo(int32_t n) {
  NotrStripDesc d = {};
  return notr_get_strip_extent(0, &d, n) && (notr_desc_kind(d) & kNotrMemoBit);
}

// Removes bytes [from, to) of a line buffer with their colour bytes.
void cut_bytes(NotrLineBuffer* line, int from, int to) {
  const int length = notr_line_length(line);
  if (to > length) to = length;
  if (from < 0) from = 0;
  if (to <= from) return;
  const int tail = length - to;
  std::memmove(line->text + from, line->text + to, static_cast<size_t>(tail));
  std::memmove(line->colors + from, line->colors + to, static_cast<size_t>(tail));
  std::memset(line->text + from + tail, 0, kNotrTextBuffer - static_cast<size_t>(from + tail));
  std::memset(line->colors + from + tail, kNotrPlainColor, kNotrTextBuffer - static_cast<size_t>(from + tail));
}

NotrLineBuffer& scratch_line(int32_t n) {
  static NotrLineBuffer line;
  std::memset(line.text, 0, sizeof line.text);
  notr_load_strip_for_edit(n, &line, nullptr, nullptr, kNotrLoadText);
  return line;
}

// The last strip loses its bytes up to the range's end; emptied, it gives
// its memo to the editor's saved memo.
void trim_last_strip(NotrTextEditor* e, int32_t n, int last_offset) {
  NotrLineBuffer& line = scratch_line(n);
  cut_bytes(&line, 0, last_offset + 1);
  NotrStripDesc desc = {};
  notr_get_strip_extent(0, &desc, n);
  if (notr_line_length(&line) == 0 && (notr_desc_kind(desc) & kNotrMemoBit)) {
    static NotrMemoBuffer memo;
    notr_load_strip_memo(n, &memo);
    e->saved_memo = memo;
    e->memo_undo = kNotrMemoUndoDeleted;
    g_notr_state.modified = 1;
    line.has_colors = 0;
    notr_measure_strip(&desc, reinterpret_cast<const char*>(line.text));
    notr_drop_strip_memo(&memo, &desc, n, &line);
    return;
  }
  notr_store_text_strip(n, &line);
}

// The strip behind `first` joined to it: all of it, or as much as the refill
// rule lets into the first strip, the rest staying behind.
void join_next(int32_t first) {
  const int32_t next = first + 1;
  if (next >= g_notr_state.strip_count) return;
  static NotrLineBuffer head, tail;
  head = scratch_line(first);
  tail = scratch_line(next);
  NotrRefillLine line;
  notr_refill_begin(&line, head.text, head.colors, notr_line_length(&head));
  NotrRefillSource source;
  notr_refill_append(&source, tail.text, tail.colors, notr_line_length(&tail), false);
  const bool all = notr_refill_fill(&line, &source) == NOTR_REFILL_SOURCE_END;
  static NotrLineBuffer joined;
  std::memcpy(joined.text, line.text, sizeof joined.text);
  std::memcpy(joined.colors, line.colors, sizeof joined.colors);
  joined.has_colors = head.has_colors || tail.has_colors;
  if (!all) {
    // The first strip takes the cut line, the next strip keeps the rest.
    static NotrLineBuffer rest;
    std::memset(&rest, 0, sizeof rest);
    std::memset(rest.colors, kNotrPlainColor, sizeof rest.colors);
    int k = 0;
    for (size_t at = source.at; at < source.chars.size() && k < static_cast<int>(kNotrTextBuffer) - 1; ++at, ++k) {
      rest.text[k] = source.chars[at].byte;
      rest.colors[k] = source.chars[at].colour;
    }
    rest.has_colors = tail.has_colors;
    notr_store_text_strip(first, &joined);
    notr_store_text_strip(next, &rest);
    return;
  }
  if (!has_memo(first) && has_memo(next)) {
    // The lower strip's memo goes up with its text.
    static NotrMemoBuffer memo;
    notr_load_strip_memo(next, &memo);
    memo.flag = 1;
    NotrStripDesc desc = {};
    notr_get_strip_extent(0, &desc, first);
    desc.kind_word |= static_cast<uint32_t>(kNotrMemoBit) << 24;
    notr_measure_strip(&desc, reinterpret_cast<const char*>(joined.text));
    if (!notr_replace_strip(&memo, first, desc, &joined)) return;
  } else if (!notr_store_text_strip(first, &joined)) {
    return;
  }
  // The last strip goes without the empty strip a removal leaves in its place.
  if (next == g_notr_state.strip_count - 1) {
    notr_delete_strip(next);
  } else {
    notr_remove_strip(next);
  }
}

void reload(NotrTextEditor* e) {
  const uint16_t cursor = e->cursor;
  notr_text_editor_load(e, g_notr_state.cur_strip);
  e->cursor = cursor;
}

void show(const NotrTextEditor* e) {
  notr_scroll_to_current(1);
  notr_redraw_document(1, e->mark_colour, static_cast<int>(e->mark_mode));
}
}  // namespace

int notr_sel_delete(NotrTextEditor* e) {
  NotrSelRange r;
  notr_sel_range(e->cursor, &r);
  const int32_t first = r.first_strip;
  if (first == r.last_strip) {
    cut_bytes(&e->line, r.first_offset, r.last_offset + 1);
    notr_store_text_strip(first, &e->line);
    e->cursor = static_cast<uint16_t>(r.first_offset);
    show(e);
    return 0;
  }
  const bool first_goes = r.first_offset == 0;
  if (!first_goes && has_memo(first) && has_memo(r.last_strip)) {
    const char* last_text = notr_strip_text(r.last_strip);
    const int keep = last_text ? notr_text_length(last_text) - (r.last_offset + 1) : 0;
    if (keep > 0) {
      err_report(ERR_ONLY_ONE_MEMO);
      notr_redraw_document(1, e->mark_colour, static_cast<int>(e->mark_mode));
      return -1;
    }
  }
  // Where the first strip's top will be once the strips above the cursor's
  // strip have gone.
  int32_t y = g_notr_state.cur_strip_y;
  for (int32_t n = first; n < g_notr_state.cur_strip; ++n) y -= notr_strip_height(n);

  int32_t last = r.last_strip;
  trim_last_strip(e, last, r.last_offset);
  int32_t whole = 0;
  for (int32_t n = last - 1; n > first;) {
    const int32_t before = g_notr_state.strip_count;
    notr_remove_strip(n);
    const int32_t gone = before - g_notr_state.strip_count;
    if (gone <= 0) break;
    whole += gone;
    last -= gone;
    n -= gone;
  }
  if (first_goes) {
    notr_remove_strip(first);
  } else {
    NotrLineBuffer& line = scratch_line(first);
    cut_bytes(&line, r.first_offset, static_cast<int>(kNotrTextBuffer));
    notr_store_text_strip(first, &line);
  }
  g_notr_state.cur_strip = first < g_notr_state.strip_count ? first : g_notr_state.strip_count - 1;
  g_notr_state.cur_strip_y = y;
  if (!first_goes && notr_strip_kind(first) == kNotrKindLine) join_next(first);

  e->cursor = static_cast<uint16_t>(first_goes ? 0 : r.first_offset);
  const int result = first_goes && whole > 0 ? -2 : 0;
  if (result == 0) {
    reload(e);
    notr_undo_record_fill(e);
  }
  show(e);
  return result;
}
