// The text key step's entry: the undo copy taken before every key but undo,
// then the key.
#include <cstring>

#include "firmware/kernel/setup_record.h"
#include "firmware/noterra/colbuf/notr_colbuf.h"
#include "firmware/noterra/selection/notr_selection.h"
#include "firmware/noterra/state/notr_state.h"
#include "firmware/noterra/textkey/notr_textkey.h"
#include "firmware/noterra/view/notr_view.h"
#include "registry/key_codes.h"

// Runs one key or action on a text strip. notr_text_key first renews the undo copy and drops older
// undo state, then hands the key to the move, marking, undo, selection or strip-action code. Copy,
// cut and deletion act only on an active selection. The returned code tells the line editor what
// to do next, and a deletion may also replace *key.
void notr_reset_line_colors(NotrLineBuffer* line) {
  std::memset(line->colors, kNotrPlainColor, sizeof line->colors);
  line->has_colors = 0;
}

int notr_text_plain_strip() { return notr_strip_kind(g_notr_state.cur_strip) == kNotrKindLine ? 1 : 0; }

// Stored as -1 - n so that strip 0 and offset 0 also turn negative while the anchor waits: strip
// 3, cursor 5 give -4 and -6. The first clip-mode move applies the same formula again and gets 3
// and 5 back.
void notr_text_place_anchor(int cursor) {
  g_notr_state.sel_anchor = -1 - g_notr_state.cur_strip;
  g_notr_state.sel_anchor_pos = -1 - cursor;
}

namespace {
int copy_selection(const NotrTextEditor* e) {
  if (!notr_sel_active()) return NOTR_TEXT_REDRAW;
  const int r = notr_sel_copy(e->cursor);
  notr_scroll_to_current(1);
  notr_redraw_document(1, e->mark_colour, static_cast<int>(e->mark_mode));
  return r;
}

int delete_selection(NotrTextEditor* e, uint32_t* key) {
  if (!notr_sel_active()) return NOTR_TEXT_CARRY_ON;
  if (notr_sel_delete(e) != -2) return NOTR_TEXT_DONE;
  // The strip the cursor was in is gone: the line editor takes the new one.
  *key = (notr_strip_kind(g_notr_state.cur_strip) & 0x80) ? static_cast<uint32_t>(KEY_REDISPLAY) : 0u;
  return NOTR_TEXT_CARRY_ON;
}
}  // namespace

int notr_text_key(NotrTextEditor* e, uint32_t* key) {
  if (*key != KEY_UNDO) {
    notr_undo_record_fill(e);
    // Without this a later undo would take back a split or join made before this key.
    g_notr_undo_step = 0;
    e->memo_undo = kNotrMemoUndoNone;
    notr_col_items_delete();
  }
  switch (*key) {
    case KEY_RIGHT:
    case KEY_LEFT:
    case KEY_UP:
    case KEY_DOWN:
    case KEY_CLIP_UP:
    case KEY_CLIP_LEFT:
    case KEY_CLIP_RIGHT:
    case KEY_CLIP_DOWN:
      return notr_text_move(e, *key);
    case KEY_CLIP:
      if (!notr_text_plain_strip()) return NOTR_TEXT_CARRY_ON;
      notr_text_place_anchor(e->cursor);
      g_setup_record[SETUP_INSERT] = 2;
      return NOTR_TEXT_REDRAW;
    case KEY_COPY:
      return copy_selection(e);
    case KEY_CUT: {
      if (!notr_sel_active()) return NOTR_TEXT_REDRAW;
      // Any copy result but 0 keeps the text undeleted. The copy has already redrawn the document,
      // hence DONE.
      if (copy_selection(e) != 0) return NOTR_TEXT_DONE;
      return delete_selection(e, key);
    }
    case KEY_DEL:
      return delete_selection(e, key);
    case KEY_PASTE:
      return notr_text_paste(e);
    case KEY_UNDO:
      return notr_text_undo(e);
    case NOTR_ACTION_BACKGROUND:
    case NOTR_ACTION_TEXT_COLOUR:
      return notr_text_mark(e, *key);
    case NOTR_ACTION_APPLY_COLOUR:
      return notr_text_apply_colour(e);
    default:
      return notr_text_action(e, key);
  }
}
