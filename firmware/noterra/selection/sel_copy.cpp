// The selection's range and its copy into the clipboard: the pieces of its
// strips joined by carriage returns.
#include <vector>

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/noterra/selection/notr_selection.h"
#include "firmware/noterra/state/notr_state.h"
#include "firmware/noterra/state/notr_text_length.h"
#include "firmware/storage/stored_items/clipboard.h"
#include "registry/error_codes.h"

namespace {
// Turns the anchor and the cursor into an ordered range and copies the text in it to the
// clipboard. The range runs forward whichever end the anchor is at, so code that uses it need not
// know the direction of the selection. The anchor lives in the shared state and its sign says
// whether it is active.
constexpr uint8_t kReturn = 0x0D;

// Bytes [from, to] of strip n's stored text, cut to the text.
void append_piece(std::vector<char>* out, int32_t n, int from, int to) {
  const char* text = notr_strip_text(n);
  const int length = notr_text_length(text);
  if (from < 0) from = 0;
  if (to >= length) to = length - 1;
  for (int k = from; k <= to; ++k) out->push_back(text[k]);
}
}  // namespace

int notr_sel_active() { return g_notr_state.sel_anchor >= 0 && g_notr_state.sel_anchor_pos >= 0 ? 1 : 0; }

int notr_sel_at_cursor(int cursor) {
  const NotrState& s = g_notr_state;
  return notr_sel_active() && s.sel_anchor == s.cur_strip && s.sel_anchor_pos == cursor ? 1 : 0;
}

// The mapping -1 - x keeps the position while making it negative, even for 0: 0 becomes -1 and 5
// becomes -6. Values already negative are left alone, so a second call changes nothing.
void notr_sel_disarm() {
  NotrState& s = g_notr_state;
  if (s.sel_anchor >= 0) s.sel_anchor = -1 - s.sel_anchor;
  if (s.sel_anchor_pos >= 0) s.sel_anchor_pos = -1 - s.sel_anchor_pos;
}

int notr_sel_text_strip(int32_t n) {
  const uint32_t kind = notr_strip_kind(n);
  return kind == kNotrKindLine || kind == kNotrKind2D ? 1 : 0;
}

void notr_sel_range(int cursor, NotrSelRange* out) {
  const int32_t anchor = g_notr_state.sel_anchor, at = g_notr_state.sel_anchor_pos;
  const int32_t current = g_notr_state.cur_strip;
  if (anchor < current) {
    *out = {anchor, at, current, cursor - 1};
  } else if (anchor > current) {
    *out = {current, cursor, anchor, at - 1};
  } else {
    // Anchor 7 and cursor 3 give offsets 3 to 6. When both are equal the last offset falls below
    // the first, which means an empty range.
    const int lo = at < cursor ? at : cursor, hi = at < cursor ? cursor : at;
    *out = {current, lo, current, hi - 1};
  }
}

int notr_sel_copy(int cursor) {
  NotrSelRange r;
  notr_sel_range(cursor, &r);
  std::vector<char> text;
  if (r.first_strip == r.last_strip) {
    append_piece(&text, r.first_strip, r.first_offset, r.last_offset);
  } else {
    sbar_busy_show_once();
    // The buffer size stands for "to the end of the text"; append_piece cuts it to the real
    // length.
    append_piece(&text, r.first_strip, r.first_offset, static_cast<int>(kNotrTextBuffer));
    for (int32_t n = r.first_strip + 1; n <= r.last_strip; ++n) {
      // The return goes before each further strip, so three strips get two returns and none
      // trails, even if a piece is empty.
      text.push_back(static_cast<char>(kReturn));
      append_piece(&text, n, 0, n == r.last_strip ? r.last_offset : static_cast<int>(kNotrTextBuffer));
    }
  }
  // The closing zero is in the buffer but left out of the length passed on.
  text.push_back(0);
  if (var_clip_store(text.data(), static_cast<uint32_t>(text.size() - 1), kNotrClipText) != 0) {
    err_report(ERR_MEMORY);
    return -2;
  }
  return 0;
}
