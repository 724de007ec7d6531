// Pasting the clipboard at the cursor: the text before the cursor, the
// clipboard text and the text behind the cursor run through the refill rule;
// every full line (and every line a carriage return ends) becomes a strip
// of its own before the current one, which keeps the last line. All new
// strips are measured first, so that a paste main memory cannot take
// changes nothing.
#include <cstring>
#include <vector>

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/noterra/selection/notr_refill.h"
#include "firmware/noterra/selection/notr_selection.h"
#include "firmware/noterra/state/notr_state.h"
#include "firmware/noterra/stripops/notr_stripops.h"
#include "firmware/noterra/view/notr_view.h"
#include "firmware/storage/stored_items/clipboard.h"
#include "registry/error_codes.h"

namespace {
struct PasteLine {
  NotrLineBuffer line;
  NotrStripDesc desc;
};

// The lines of the paste; the cursor's place in the last one into *cursor.
std::vector<PasteLine> refill_lines(const NotrTextEditor& e, const std::vector<uint8_t>& clip, int* cursor) {
  const int length = notr_line_length(&e.line);
  const int at = e.cursor < length ? e.cursor : length;
  NotrRefillSource source;
  notr_refill_append(&source, clip.data(), nullptr, static_cast<int>(clip.size()), true);
  const size_t clip_end = source.chars.size();
  notr_refill_append(&source, e.line.text + at, e.line.colors + at, length - at, false);

  std::vector<PasteLine> lines;
  NotrRefillLine line;
  notr_refill_begin(&line, e.line.text, e.line.colors, at);
  int head = at;     // bytes of the last line that come from before the source
  size_t start = 0;  // the source character the last line's own part starts with
  for (;;) {
    const NotrRefillStop stop = notr_refill_fill(&line, &source);
    PasteLine out = {};
    std::memcpy(out.line.text, line.text, sizeof out.line.text);
    std::memcpy(out.line.colors, line.colors, sizeof out.line.colors);
    out.line.has_colors = e.line.has_colors;
    lines.push_back(out);
    if (stop == NOTR_REFILL_SOURCE_END) break;
    notr_refill_begin(&line, nullptr, nullptr, 0);
    head = 0;
    start = source.at;
  }
  *cursor = clip_end >= start ? head + static_cast<int>(clip_end - start) : 0;
  const int last_length = notr_line_length(&lines.back().line);
  if (*cursor > last_length) *cursor = last_length;
  return lines;
}

// Removes the strips a failed paste had inserted before the current one.
void take_back(int32_t from, int32_t count, int32_t y) {
  for (int32_t k = 0; k < count; ++k) notr_delete_strip(from);
  g_notr_state.cur_strip = from;
  g_notr_state.cur_strip_y = y;
}
}  // namespace

int notr_text_paste(NotrTextEditor* e) {
  const int32_t clip_length = var_clip_raw_text(nullptr, 0);
  if (clip_length < 0) return -2;
  std::vector<uint8_t> clip(static_cast<size_t>(clip_length));
  var_clip_raw_text(clip.data(), static_cast<uint32_t>(clip.size()));
  e->memo.flag = 0;
  g_setup_record[SETUP_INSERT] = 2;
  sbar_busy_show_once();

  int cursor = 0;
  std::vector<PasteLine> lines = refill_lines(*e, clip, &cursor);
  const int32_t current = g_notr_state.cur_strip;
  NotrStripDesc own = {};
  notr_get_strip_extent(0, &own, current);
  const bool memo = (notr_desc_kind(own) & kNotrMemoBit) != 0;
  NotrMemoBuffer strip_memo, none;
  notr_memo_clear(&strip_memo);
  notr_memo_clear(&none);
  if (memo) notr_load_strip_memo(current, &strip_memo);
  strip_memo.flag = 1;
  // The memo goes with the first new strip, unless the paste began at 0.
  const size_t memo_line = memo ? (e->cursor != 0 ? 0 : lines.size() - 1) : lines.size();

  // Every strip measured and sized before the first one is stored.
  uint64_t need = 0;
  for (size_t k = 0; k < lines.size(); ++k) {
    PasteLine& p = lines[k];
    uint8_t kind = kNotrKindLine;
    if (k == memo_line) kind |= kNotrMemoBit;
    p.desc = notr_desc(kind, 0, 0);
    notr_measure_strip(&p.desc, reinterpret_cast<const char*>(p.line.text));
    const int32_t size = notr_new_strip_size(p.desc, k == memo_line ? &strip_memo : &none, &p.line, nullptr);
    if (size < 0) return 0;
    if (k + 1 < lines.size()) {
      need += static_cast<uint32_t>(size) + 4;
    } else if (size > notr_strip_size(current)) {
      need += static_cast<uint32_t>(size - notr_strip_size(current));
    }
  }
  if (need > 0xFFFFFFFFu || !notr_main_memory_has_room(static_cast<uint32_t>(need))) {
    err_report(ERR_MEMORY);
    e->cursor = 0;
    return 0;
  }

  const int32_t y = g_notr_state.cur_strip_y;
  int32_t inserted = 0;
  bool stored = true;
  for (size_t k = 0; k + 1 < lines.size() && stored; ++k) {
    PasteLine& p = lines[k];
    stored = notr_insert_strip(p.desc, k == memo_line ? &strip_memo : &none, &p.line, g_notr_state.cur_strip, nullptr,
                               0) != 0;
    if (!stored) break;
    ++inserted;
    g_notr_state.cur_strip_y += notr_strip_height(g_notr_state.cur_strip);
    ++g_notr_state.cur_strip;
  }
  PasteLine& last = lines.back();
  if (stored) {
    stored = notr_replace_strip(lines.size() - 1 == memo_line ? &strip_memo : &none, g_notr_state.cur_strip, last.desc,
                                &last.line) != 0;
  }
  if (!stored) {
    take_back(current, inserted, y);
    err_report(ERR_MEMORY);
    e->cursor = 0;
    return 0;
  }
  e->cursor = static_cast<uint16_t>(cursor);
  const uint16_t keep = e->cursor;
  notr_text_editor_load(e, g_notr_state.cur_strip);
  e->cursor = keep;
  if (inserted) notr_undo_record_fill(e);
  notr_scroll_to_current(1);
  notr_redraw_document(1, e->mark_colour, static_cast<int>(e->mark_mode));
  return 0;
}
