// Undo (ALPHA+DEL): the line editor's last split or join taken back with
// the other step, else the line buffer exchanged with the undo copy, a
// colour change put back from the colour work items; a second undo redoes.
#include <cstring>

#include "firmware/expr/mathio/edit/math_edit_state.h"
#include "firmware/noterra/colbuf/notr_colbuf.h"
#include "firmware/noterra/state/notr_state.h"
#include "firmware/noterra/stripops/notr_stripops.h"
#include "firmware/noterra/textkey/notr_textkey.h"
#include "firmware/noterra/view/notr_view.h"
#include "registry/key_codes.h"

namespace {
constexpr uint32_t kMemoBitWord = static_cast<uint32_t>(kNotrMemoBit) << 24;

// The colour work items could not be used: the strip as stored.
int reload_from_strip(NotrTextEditor* e) {
  notr_col_items_delete();
  const uint16_t cursor = e->cursor;
  notr_text_editor_load(e, g_notr_state.cur_strip);
  e->cursor = cursor;
  std::memcpy(g_math_edit.undo_attributes, e->line.colors, sizeof g_math_edit.undo_attributes);
  return NOTR_TEXT_REDRAW;
}
}  // namespace

int notr_text_undo(NotrTextEditor* e) {
  if (g_notr_undo_step == KEY_DEL) {
    g_notr_undo_step = KEY_EXE;
    return NOTR_TEXT_SPLIT_AGAIN;
  }
  if (g_notr_undo_step == KEY_EXE) {
    g_notr_undo_step = KEY_DEL;
    return NOTR_TEXT_JOIN_AGAIN;
  }
  MathEditState& m = g_math_edit;
  // 1. The line as it is now aside; the undo text in its place.
  static NotrLineBuffer kept;
  kept = e->line;
  const uint16_t kept_cursor = e->cursor;
  std::memcpy(e->line.text, m.undo_text, sizeof e->line.text);
  e->line.text[kNotrTextBuffer - 1] = 0;
  std::memset(e->line.colors, kNotrPlainColor, sizeof e->line.colors);
  // 2. A colour change is undone from the work items, else the text change.
  const int pasted = notr_col_paste(e);
  if (pasted == 1) {
    std::memcpy(e->line.colors, m.undo_attributes, sizeof e->line.colors);
  } else if (pasted != 0 || notr_col_swap() != 1) {
    return reload_from_strip(e);
  }
  // 3. The cursor of the undo copy.
  e->cursor = m.undo_cursor;
  // 4. The memo the last deletion took, back and away again.
  if (e->memo_undo == kNotrMemoUndoDeleted) {
    e->memo = e->saved_memo;
    e->memo.flag = 1;
    e->desc.kind_word |= kMemoBitWord;
    e->memo_undo = kNotrMemoUndoRestored;
  } else if (e->memo_undo == kNotrMemoUndoRestored) {
    notr_drop_strip_memo(&e->memo, &e->desc, g_notr_state.cur_strip, &e->line);
    e->memo_undo = kNotrMemoUndoDeleted;
  }
  // 5. What was there becomes the undo copy.
  e->line.has_colors = 1;
  std::memcpy(m.undo_text, kept.text, sizeof m.undo_text);
  std::memcpy(m.undo_attributes, kept.colors, sizeof m.undo_attributes);
  m.undo_attributes_in_use = kept.has_colors ? 1 : 0;
  // 6. The strip stored with its kind decided again by its text.
  NotrStripDesc desc = e->desc;
  desc.kind_word = (desc.kind_word & kMemoBitWord) | static_cast<uint32_t>(kNotrKindLine) << 24;
  notr_measure_strip(&desc, reinterpret_cast<const char*>(e->line.text));
  e->desc = desc;
  notr_replace_strip(&e->memo, g_notr_state.cur_strip, desc, &e->line);
  notr_redraw_document(1, e->mark_colour, static_cast<int>(e->mark_mode));
  m.undo_cursor = kept_cursor;
  g_notr_undo_step = 0;
  return NOTR_TEXT_REDRAW;
}
