// The editor's selection: started and extended by the clip arrows, copied
// to the clipboard, cut token by token from either end.
#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/input/input.h"
#include "firmware/kernel/keys/break_arm.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/python/progedit/progedit.h"
#include "firmware/python/progedit/progedit_keys.h"
#include "firmware/python/progedit/progedit_text.h"
#include "firmware/storage/stored_items/clipboard.h"
#include "registry/error_codes.h"

namespace {
// Each clip key and the arrow that moves the selection's end.
constexpr uint32_t kMoves[][2] = {
    {KEY_CLIP_UP, KEY_UP}, {KEY_CLIP_LEFT, KEY_LEFT}, {KEY_CLIP_RIGHT, KEY_RIGHT}, {KEY_CLIP_DOWN, KEY_DOWN}};

// Starts a selection at the cursor where none is (none in an empty text),
// then moves its end by `arrow` (0: no move).
void extend_by_arrow(PeditState& e, uint32_t arrow) {
  if (!e.selecting) {
    if (e.text.empty()) return;
    e.selecting = true;
    e.anchor = e.cursor;
  }
  if (arrow) pedit_cursor_keys(e, arrow);
}
}  // namespace

void pedit_extend_selection(PeditState& e, uint32_t key) {
  uint32_t arrow = 0;
  for (const auto& m : kMoves)
    if (m[0] == key) arrow = m[1];
  extend_by_arrow(e, arrow);
}

void pedit_arrow(PeditState& e, uint32_t key, bool select) {
  if ((e.selecting || select) && !e.base)
    for (const auto& m : kMoves)
      if (m[1] == key) return extend_by_arrow(e, key);
  pedit_cursor_keys(e, key);
}

int pedit_copy_selection(PeditState& e) {
  if (!e.selecting) return 1;
  uint32_t lo = e.anchor < e.cursor ? e.anchor : e.cursor;
  uint32_t hi = e.anchor < e.cursor ? e.cursor : e.anchor;
  if (var_clip_store(e.text.data() + lo, hi - lo, kClipLinear) != 0) {
    err_show_box(ERR_MEMORY, 1);
    return 1;
  }
  return 0;
}

void pedit_delete_selection(PeditState& e) {
  uint32_t lo = e.anchor < e.cursor ? e.anchor : e.cursor;
  uint32_t hi = e.anchor < e.cursor ? e.cursor : e.anchor;
  uint32_t count = hi - lo;
  // From the lower end the deletions run forwards (as when overwriting),
  // from the higher end backwards (as when inserting).
  uint8_t setting = g_setup_record[SETUP_INSERT];
  g_setup_record[SETUP_INSERT] = e.cursor == lo ? 1 : 2;
  e.selecting = false;
  break_arm();
  sbar_busy_show();
  while (count > 0 && !pedit_broken()) {
    int width = pedit_delete(e);
    if (width <= 0) break;
    count -= static_cast<uint32_t>(width) < count ? width : count;
  }
  g_setup_record[SETUP_INSERT] = setting;
}

void pedit_end_selection(PeditState& e) { e.selecting = false; }
