// What each key does in the strip line editor: templates and special
// characters, memos, the strip actions, EXIT and QUIT, EXE (run or split),
// DEL (join), paste, undo and the moves, which go to the text key step on a
// one-line text and to the 2-D input editor elsewhere.
#include <cstring>

#include "firmware/catalog/catalog.h"
#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/dialogs/unit_popup/unit_popup.h"
#include "firmware/expr/clipboard/clip_load.h"
#include "firmware/expr/mathio/edit/mathio_edit.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/noterra/appstrip/notr_appstrip.h"
#include "firmware/noterra/colbuf/notr_colbuf.h"
#include "firmware/noterra/lineedit/line_edit_internal.h"
#include "firmware/noterra/memo/notr_memo.h"
#include "firmware/noterra/selection/notr_selection.h"
#include "firmware/noterra/splitjoin/notr_splitjoin.h"
#include "firmware/noterra/state/notr_state.h"
#include "firmware/noterra/state/notr_text_length.h"
#include "firmware/noterra/stripops/notr_stripops.h"
#include "firmware/noterra/textdraw/notr_textdraw.h"
#include "firmware/noterra/textkey/notr_textkey.h"
#include "firmware/noterra/view/notr_view.h"
#include "firmware/screen/calcstring/calc_string.h"

namespace {
// Turns one non-character key into an edit of the strip held in g_le and tells the loop what
// follows: go on, leave with *key handed back, or leave for a picture. le_handle_key tries the
// unit popup first, then the matrix templates, then its switch. Edits mostly go through text_step
// or math_step, which translate the editors' result codes into a step. A split or join changes
// which text the buffers must hold, so le_take_afresh follows each one that succeeds. The undo
// path depends on state left by earlier keys: g_notr_undo_step and the memo_undo state with its
// saved memo.
constexpr uint16_t kTokenMatrix = 0x7F5D, kTokenFraction = 0x7F5F;
constexpr int32_t kEditMenu = 16;
constexpr uint8_t kPowerPair[2] = {0xA8, 0x1A};

NotrTextEditor& ed() { return g_le.ed; }
int32_t cur() { return g_notr_state.cur_strip; }
// The memo bit is masked out, so the kind tests below give the same answer for a strip with a memo
// and one without.
uint8_t base_kind() { return notr_desc_kind(ed().desc) & ~kNotrMemoBit; }
bool is_calc() { return base_kind() == kNotrKindCalc; }
bool is_text() { return (base_kind() & 0x80) != 0; }
bool is_one_line() { return base_kind() == kNotrKindLine; }
bool has_memo() { return (notr_desc_kind(ed().desc) & kNotrMemoBit) != 0; }
bool empty_text() { return ed().line.text[0] == 0; }
// A text of one character, one byte or two (Xmin alone is one).
bool one_character() {
  // Two one-byte characters give length 2 but a first size of 1, so the test fails; a single
  // two-byte character gives 2 and 2 and passes. Empty text is not one character.
  const int length = notr_line_length(&ed().line);
  return length > 0 && notr_char_size(ed().line.text, 0) == length;
}

LeStep leave_with(uint32_t* key, uint32_t code) {
  *key = code;
  return LE_LEAVE;
}
// *key stays as the caller left it, so the main loop receives that key once the strip is written
// back.
LeStep store_and_leave(uint32_t*) {
  le_store();
  return LE_LEAVE;
}

void redraw() { notr_redraw_document(0, g_le.keep->sel_colour, static_cast<int>(g_le.keep->sel_mode)); }

// Sets rows in size[0] and columns in size[1] of the shared template size, which must be done
// before the matrix token is inserted: code 44 gives 2 by 1, code 46 gives 1 by 2. False means
// that nothing is to be inserted, either because the code is no template or because the size popup
// was left.
bool template_size(uint32_t code) {
  uint8_t* size = g_matrix_template_size;
  switch (code) {
    case 10:
      size[0] = 2, size[1] = 2;
      return true;
    case 11:
      size[0] = 3, size[1] = 3;
      return true;
    case 12:
      return notr_ask_matrix_size(&size[0], &size[1]) != 0;
    case 44:
      size[0] = 2, size[1] = 1;
      return true;
    case 45:
      size[0] = 3, size[1] = 1;
      return true;
    case 46:
      size[0] = 1, size[1] = 2;
      return true;
    case 47:
      size[0] = 1, size[1] = 3;
      return true;
    default:
      return false;
  }
}

// The memo taken away with the last character (undo brings it back).
void drop_memo_for_undo() {
  ed().memo_undo = kNotrMemoUndoDeleted;
  // The copy has to come before the drop, which works on the same memo buffer. undo_key restores
  // the memo from this copy.
  ed().saved_memo = ed().memo;
  notr_drop_strip_memo(&ed().memo, &ed().desc, cur(), &ed().line);
  redraw();
}

// The text key step's result on a one-line text.
LeStep text_result(int r, uint32_t* key) {
  const int32_t n = cur();
  switch (r) {
    case NOTR_TEXT_REDRAW:
      if (has_memo() && empty_text()) {
        notr_drop_strip_memo(&ed().memo, &ed().desc, n, &ed().line);
        redraw();
      }
      return LE_GO_ON;
    case NOTR_TEXT_NEXT:
    case NOTR_TEXT_PREVIOUS: {
      // These two results move on only to another one-line text; at either end of the document, or
      // beside another kind of strip, the cursor stays. The up and down results below accept a
      // neighbour of any kind.
      const int32_t other = r == NOTR_TEXT_NEXT ? n + 1 : n - 1;
      if (other < 0 || other >= g_notr_state.strip_count) return LE_GO_ON;
      if (notr_strip_kind(other) != kNotrKindLine) return LE_GO_ON;
      return store_and_leave(key);
    }
    case NOTR_TEXT_UP:
    case NOTR_TEXT_DOWN: {
      const int32_t other = r == NOTR_TEXT_DOWN ? n + 1 : n - 1;
      if (other < 0 || other >= g_notr_state.strip_count) return LE_GO_ON;
      le_store();
      g_le.index_for_next = true;
      return leave_with(key, r == NOTR_TEXT_UP ? kNotrCodePrevious : kNotrCodeNext);
    }
    case NOTR_TEXT_JOIN_AGAIN:
      // Undo of a split: the join DEL makes, recorded as the undo left it.
      if (notr_join_with_previous(&ed())) le_take_afresh();
      return LE_GO_ON;
    case NOTR_TEXT_SPLIT_AGAIN:
      if (notr_split_text_strip(&ed())) le_take_afresh();
      return LE_GO_ON;
    case NOTR_TEXT_PICTURE:
      *key = 0;
      return LE_PICTURE;
    case NOTR_TEXT_CARRY_ON:
      return store_and_leave(key);
    default:
      return LE_GO_ON;
  }
}

LeStep text_step(uint32_t* key) {
  // The marking state outlives a single key in the keep record, so it is lent to the editor for
  // this step. It must be copied back before text_result runs, because a redraw there reads the
  // keep record.
  ed().mark_mode = g_le.keep->sel_mode;
  ed().mark_colour = g_le.keep->sel_colour;
  const int r = notr_text_key(&ed(), key);
  g_le.keep->sel_mode = ed().mark_mode;
  g_le.keep->sel_colour = ed().mark_colour;
  return text_result(r, key);
}

// The 2-D editor's step on a calculation line or 2-D text.
LeStep math_step(uint32_t* key) {
  const int r = le_math_key(*key);
  if (r == MATH_EDIT_LEAVE_UP || r == MATH_EDIT_LEAVE_DOWN) {
    // Leaving upwards from strip 0 gives -1, and leaving downwards from the last strip gives
    // strip_count; both are refused and editing goes on in place.
    const int32_t other = r == MATH_EDIT_LEAVE_UP ? cur() - 1 : cur() + 1;
    if (other < 0 || other >= g_notr_state.strip_count) return LE_GO_ON;
    le_store();
    return leave_with(key, r == MATH_EDIT_LEAVE_UP ? kNotrCodePrevious : kNotrCodeNext);
  }
  // A memo goes when AC, DEL or CUT has emptied its text. After any other step on a strip with a
  // memo, the undo state is cleared, so a later UNDO no longer brings back an older memo.
  if (has_memo()) {
    if (empty_text() && (*key == KEY_AC || *key == KEY_DEL || *key == KEY_CUT))
      drop_memo_for_undo();
    else
      ed().memo_undo = kNotrMemoUndoNone;
  }
  return LE_GO_ON;
}

LeStep moves(uint32_t* key) { return is_one_line() ? text_step(key) : math_step(key); }

// EXIT and QUIT: a text strip is stored, a calculation line's edit discarded.
LeStep exit_key(uint32_t* key) {
  // One press undoes one level: an open edit menu is closed first, then the insert setting goes
  // from 1 to 2, and only with neither in force does the key leave the strip.
  if (fkey_top_menu() == kEditMenu) {
    fkey_close_level();
    return LE_GO_ON;
  }
  if (g_setup_record[SETUP_INSERT] == 1) {
    g_setup_record[SETUP_INSERT] = 2;
    return LE_GO_ON;
  }
  if (!is_calc()) return store_and_leave(key);
  // Called while the editor still holds the edited line; the entry copies overwrite it just below.
  // For the same reason edited_empty is read before the restore.
  notr_undo_record_fill(&ed());
  g_notr_undo_step = 0;
  const bool had_text = g_le.entry_line.text[0] != 0;
  const bool edited_empty = empty_text();
  ed().line = g_le.entry_line;
  ed().desc = g_le.entry_desc;
  ed().memo = g_le.entry_memo;
  notr_replace_strip(&ed().memo, cur(), ed().desc, &ed().line);
  // QUIT is handed back in every case, while EXIT on a line that had text at entry hands back 0.
  // EXIT on a line that was empty at entry and still is goes back as EXIT.
  if (*key == KEY_QUIT || had_text) return leave_with(key, *key == KEY_QUIT ? *key : 0);
  if (edited_empty) return LE_LEAVE;
  // An empty line that was typed on: emptied again, editing goes on.
  le_empty_line();
  redraw();
  return LE_GO_ON;
}

LeStep exe_key(uint32_t* key) {
  NotrState& s = g_notr_state;
  if (is_calc()) {
    // The empty last line under a result repeats the expression above it.
    if (empty_text() && cur() == s.strip_count - 1 && le_neighbour_value_above() && cur() >= 2 &&
        (notr_strip_kind(cur() - 2) & ~kNotrMemoBit) == kNotrKindCalc) {
      // With five strips and the cursor on strip 4, strip 3 is the value and strip 2 the
      // calculation whose text is copied here.
      if (const char* above = notr_strip_text(cur() - 2)) {
        // Whole: Xmin's second byte 0 ends nothing.
        std::memset(ed().line.text, 0, sizeof ed().line.text);
        str_copy_text(reinterpret_cast<char*>(ed().line.text), static_cast<int>(kNotrTextBuffer), above);
        NotrLineBuffer colours = {};
        if (notr_load_strip_text_colors(&colours, cur() - 2) && colours.has_colors) {
          std::memcpy(ed().line.colors, colours.colors, sizeof colours.colors);
          ed().line.has_colors = 1;
        }
        // The cursor is a byte offset, so the byte length of the copied text puts it at the end.
        ed().cursor = static_cast<uint16_t>(notr_line_length(&ed().line));
      }
    }
    le_prepare_for_run();
    // The brackets are written in before this, so the stored strip holds them too. If storing
    // fails the editor keeps the line and no run is asked for.
    if (!le_store()) return LE_GO_ON;
    return leave_with(key, kNotrCodeRun);
  }
  if (!is_text()) return LE_GO_ON;
  // Right before the power pair or inside a template, a split would tear the expression apart, so
  // the cursor is first sent to the end of the text and the split happens there.
  const uint8_t* at = ed().line.text + ed().cursor;
  if ((at[0] == kPowerPair[0] && at[1] == kPowerPair[1]) || le_cursor_in_element())
    ed().cursor = static_cast<uint16_t>(notr_line_length(&ed().line));
  if (notr_split_text_strip(&ed())) {
    // Recorded so that undo_key sends the next UNDO to the text key step even on 2-D text; that
    // step can then ask for the join that reverses the split.
    g_notr_undo_step = KEY_EXE;
    le_take_afresh();
  }
  return LE_GO_ON;
}

LeStep del_key(uint32_t* key) {
  notr_col_items_delete();
  NotrLineKeep& k = *g_le.keep;
  // While marking is on, DEL only ends it: no character is deleted and no strip joined.
  if (k.sel_mode == 1 || k.sel_mode == 2) {
    k.sel_mode = 0;
    g_math_edit.anchor = -1;
    fkey_close_level();
    redraw();
    return LE_GO_ON;
  }
  if (g_notr_state.saved_shift == SHIFT_CLIP) {
    // In clip mode DEL takes a selection away; without one it deletes as
    // outside clip mode, the anchor left at the cursor.
    if (is_one_line()) {
      if (notr_sel_active() && !notr_sel_at_cursor(ed().cursor)) return text_step(key);
      notr_text_place_anchor(ed().cursor);
      // With the clip state cleared, control falls through to the join and the ordinary deletion
      // below.
      g_notr_state.saved_shift = SHIFT_NONE;
    } else if (g_math_edit.anchor >= 0) {
      // The input editor takes the selection (a token when it is empty).
      g_notr_state.modified = 1;
      return math_step(key);
    }
  }
  // An empty text strip between a non-text strip and a text strip: the
  // join below takes it away.
  const int32_t n = cur();
  if (is_text() && empty_text() && n + 1 < g_notr_state.strip_count && (notr_strip_kind(n + 1) & 0x80) &&
      (n == 0 || !(notr_strip_kind(n - 1) & 0x80))) {
    // The strip below becomes the current one so that the join can merge it with the empty strip.
    // With a calculation at 0, empty text at 1 and text at 2, cur_strip goes from 1 to 2 and strip
    // 2 is joined with strip 1.
    g_notr_state.cur_strip = n + 1;
    g_notr_state.cur_strip_y += 24;
    le_load_afresh();
  }
  // The join is tried last in the condition, and only at the very start of a text strip. When it
  // is refused, DEL carries on as an ordinary deletion.
  if (is_text() && ed().cursor == 0 && notr_join_with_previous(&ed())) {
    if (notr_join_was_made()) g_notr_undo_step = KEY_DEL;
    le_take_afresh();
    return LE_GO_ON;
  }
  // This deletion may take the last character, so the memo is saved beforehand. If the character
  // survives, math_step sets the undo state back to none.
  if (has_memo() && one_character()) {
    ed().memo_undo = kNotrMemoUndoDeleted;
    ed().saved_memo = ed().memo;
  }
  g_notr_state.modified = 1;
  // One token before the cursor, on every kind of line.
  return math_step(key);
}

LeStep paste_key(uint32_t* key) {
  g_notr_state.calc_done = 0;
  g_notr_state.modified = 1;
  if (!is_one_line()) return math_step(key);
  const char* clip = var_clip_load();
  // Text with base-n content goes to the 2-D editor even on a one-line strip; an empty load goes
  // to the text key step.
  if (clip && notr_text_has_base_n(clip)) return math_step(key);
  return text_step(key);
}

LeStep undo_key(uint32_t* key) {
  if (is_one_line() || g_notr_undo_step == KEY_EXE || g_notr_undo_step == KEY_DEL) return text_step(key);
  // Called directly and not through math_step, which would clear memo_undo on a strip with a memo.
  // The state has to survive so that repeated UNDO alternates between restoring the memo and
  // dropping it again.
  le_math_key(*key);
  if (ed().memo_undo == kNotrMemoUndoDeleted) {
    ed().memo = ed().saved_memo;
    // The kind sits in the top byte of kind_word, hence the shift by 24. The bit is set before
    // le_store so that the strip is written back as one with a memo.
    ed().desc.kind_word |= static_cast<uint32_t>(kNotrMemoBit) << 24;
    le_store();
    ed().memo_undo = kNotrMemoUndoRestored;
  } else if (ed().memo_undo == kNotrMemoUndoRestored) {
    drop_memo_for_undo();
  }
  return LE_GO_ON;
}

LeStep memo_key(uint32_t* key) {
  switch (*key) {
    case 33:
      if (notr_memo_add(&ed().line, &ed().desc) == 0) g_notr_state.modified = 1;
      le_load_afresh();
      return LE_GO_ON;
    case 34:
      if (has_memo() && notr_confirm_delete(34)) {
        notr_drop_strip_memo(&ed().memo, &ed().desc, cur(), &ed().line);
        redraw();
      }
      return LE_GO_ON;
    case 35: {
      int cursor = ed().cursor;
      notr_memo_list(&ed().line, &ed().memo, &cursor);
      le_load_afresh();
      // A calculation line with a memo is handed back to the main loop after the list; other
      // strips stay in the editor.
      if (notr_desc_kind(ed().desc) == (kNotrKindCalc | kNotrMemoBit)) return store_and_leave(key);
      return LE_GO_ON;
    }
    default:  // 37
      if (!has_memo()) return LE_GO_ON;
      fkey_draw_bar();
      notr_memo_box_edit(&ed().line, &ed().memo, &ed().desc, cur(), 0);
      redraw();
      return LE_GO_ON;
  }
}
}  // namespace

int le_cursor_in_element() {
  const uint8_t* text = g_le.ed.line.text;
  // The scope object must stay alive until the lookup on the next line has returned.
  MathBufferScope scope(text);
  return mathio_element_at(text + g_le.ed.cursor, nullptr, nullptr);
}

LeStep le_handle_key(uint32_t* key) {
  const uint32_t k = *key;
  // The popup gets the first look: a key it claims never reaches the templates or the switch.
  if (unit_popup_key(k)) {
    unit_popup_convert_key(k);
    return LE_GO_ON;
  }
  if (template_size(k)) {
    le_insert(kTokenMatrix);
    return LE_GO_ON;
  }
  switch (k) {
    // Code 12 arrives here only when the matrix-size popup was left without a size; it is
    // swallowed so that it does not fall to the default and leave the strip.
    case 0:
    case 12:
    case 32:
    case KEY_REDISPLAY:
      return LE_GO_ON;
    case KEY_XTHETAT:
      le_insert(key_xthetat_token());
      return LE_GO_ON;
    case 17:
    case 18:
      notr_open_table_editor(k);
      redraw();
      return LE_GO_ON;
    case 19:
      if (const uint32_t c = catalog_char_select(1)) le_insert(c);
      return LE_GO_ON;
    case KEY_SHIFT_FRACTION:
      le_insert(kTokenFraction);
      return LE_GO_ON;
    case KEY_REDRAW:
      redraw();
      return LE_GO_ON;
    case 33:
    case 34:
    case 35:
    case 37:
      return memo_key(key);
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 28:
      // Code 28 goes to the text key step on every kind of strip, while 1 to 5 do so only on
      // one-line text and otherwise leave the editor.
      if (is_one_line() || k == 28) return text_step(key);
      return store_and_leave(key);
    case 29:
    case 30:
    case 31:
      return is_one_line() ? text_step(key) : math_step(key);
    case KEY_EXIT:
    case KEY_QUIT:
      return exit_key(key);
    case KEY_EXE:
      return exe_key(key);
    case KEY_AC:
      g_notr_state.calc_done = 0;
      g_notr_state.modified = 1;
      return is_one_line() ? text_step(key) : math_step(key);
    case KEY_DEL:
      return del_key(key);
    case KEY_PASTE:
      return paste_key(key);
    case KEY_UNDO:
      return undo_key(key);
    case KEY_SHIFT_FD:
    case KEY_FD:
    case KEY_TO_DMS:
    case KEY_ENG:
    case KEY_ENG_BACK:
      // These keys mean something only on an empty calculation line, where the main loop takes
      // them; on a line with text they are ignored.
      if (is_calc() && empty_text()) return store_and_leave(key);
      return LE_GO_ON;
    case KEY_UP:
    case KEY_LEFT:
    case KEY_RIGHT:
    case KEY_DOWN:
    case KEY_CLIP_UP:
    case KEY_CLIP_LEFT:
    case KEY_CLIP_RIGHT:
    case KEY_CLIP_DOWN:
    case KEY_COPY:
    case KEY_CLIP:
    case KEY_CUT:
      return moves(key);
    case KEY_SETUP:
    case KEY_SHIFT_UP:
    case KEY_SHIFT_DOWN:
      return store_and_leave(key);
    default:
      // Codes below 30000 without a case above belong to the main loop, so the strip is stored and
      // the key handed back. Higher ones are dropped and editing goes on.
      if (k < 30000) return store_and_leave(key);
      return LE_GO_ON;
  }
}
