// The strip line editor's loop: the strip in the editor's buffers, one key
// at a time through the text key step (one-line texts) or the 2-D input
// editor (calculation lines and 2-D texts), the line stored after every key,
// until a key leaves the strip. Its state is static: nothing it owns stays
// on the stack across a key wait.
#include <cstring>

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/expr/mathio/brackets/mathio_brackets.h"
#include "firmware/expr/mathio/edit/mathio_edit.h"
#include "firmware/expr/mathio/insert/mathio_insert.h"
#include "firmware/expr/mathio/layout/mathio_layout.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/shift_cursor.h"
#include "firmware/noterra/calc/notr_calc.h"
#include "firmware/noterra/colbuf/notr_colbuf.h"
#include "firmware/noterra/fkeys/notr_fkeys.h"
#include "firmware/noterra/lineedit/line_edit_internal.h"
#include "firmware/noterra/selection/notr_selection.h"
#include "firmware/noterra/splitjoin/notr_splitjoin.h"
#include "firmware/noterra/state/notr_state.h"
#include "firmware/noterra/state/notr_text_length.h"
#include "firmware/noterra/stripops/notr_stripops.h"
#include "firmware/noterra/textdraw/notr_textdraw.h"
#include "firmware/noterra/textkey/notr_textkey.h"
#include "firmware/noterra/view/notr_view.h"
#include "firmware/noterra/wrap/notr_wrap.h"
#include "firmware/number/value/calc_value.h"
#include "registry/error_codes.h"

LineEditState g_le;

namespace {
constexpr uint8_t kPlaceholder = 0xD8;  // an empty calculation line's layout
constexpr uint32_t kReservedAt = 4;     // a calculation line's scroll word
constexpr int kWideLine = 384;
constexpr int kRowHeight = 24;
constexpr uint16_t kTokenAns = 0xC0, kTokenList = 0x7F51, kTokenMat = 0x7F40;

NotrTextEditor& ed() { return g_le.ed; }

uint8_t base_kind() { return notr_desc_kind(ed().desc) & ~kNotrMemoBit; }
bool is_calc() { return base_kind() == kNotrKindCalc; }
bool is_text() { return (base_kind() & 0x80) != 0; }
bool is_one_line() { return base_kind() == kNotrKindLine; }
int text_length() { return notr_line_length(&ed().line); }
int32_t cur() { return g_notr_state.cur_strip; }

// The editor's copy of the strip as it took it (EXIT on a calculation line
// puts it back).
void keep_entry() {
  g_le.entry_line = ed().line;
  g_le.entry_desc = ed().desc;
  g_le.entry_memo = ed().memo;
}

// Undo on a strip just taken gives back its own line as it was taken, never
// what another strip's keys left.
void undo_from_here() {
  notr_undo_record_fill(&ed());
  g_math_edit.last_key = 0;
}

void load_current() {
  notr_text_editor_load(&ed(), cur());
  if (!ed().line.has_colors) std::memset(ed().line.colors, kNotrPlainColor, sizeof ed().line.colors);
}

void empty_line() {
  std::memset(ed().line.text, 0, sizeof ed().line.text);
  notr_reset_line_colors(&ed().line);
  ed().cursor = 0;
}

void to_math(MathEditBuffer* b) {
  std::memcpy(b->text, ed().line.text, sizeof b->text);
  std::memcpy(b->attributes, ed().line.colors, sizeof b->attributes);
  b->uses_attributes = ed().line.has_colors;
}
void from_math(const MathEditBuffer& b) {
  std::memcpy(ed().line.text, b.text, sizeof b.text);
  std::memcpy(ed().line.colors, b.attributes, sizeof b.attributes);
  ed().line.has_colors = b.uses_attributes;
  ed().line.text[kNotrTextBuffer - 1] = 0;
}

// A buffer scope for one key of the 2-D editor. What the key leaves for the
// next key outlives it: the selection anchor (CLIP arms it, the clip arrows
// move it, COPY and CUT read it later), the undo copies of the line as it
// was before the key, and the last inserted key (DEL after a template key
// takes the template back). Everything else is put back.
class KeyScope {
 public:
  explicit KeyScope(const uint8_t* text) : scope_(text) {}
  ~KeyScope() { kept_.take(); }
  KeyScope(const KeyScope&) = delete;
  KeyScope& operator=(const KeyScope&) = delete;

 private:
  struct Kept {
    int16_t anchor = -1;
    uint8_t undo_text[kMathBufferSize] = {};
    uint8_t undo_attributes[kMathBufferSize] = {};
    uint16_t undo_cursor = 0;
    uint32_t undo_attributes_in_use = 0;
    uint16_t last_key = 0;
    void take() {
      const MathEditState& m = g_math_edit;
      anchor = m.anchor;
      std::memcpy(undo_text, m.undo_text, sizeof undo_text);
      // Copies taken without attributes in use: the plain colour.
      if (m.undo_attributes_in_use)
        std::memcpy(undo_attributes, m.undo_attributes, sizeof undo_attributes);
      else
        std::memset(undo_attributes, kNotrPlainColor, sizeof undo_attributes);
      undo_cursor = m.undo_cursor;
      undo_attributes_in_use = m.undo_attributes_in_use;
      last_key = m.last_key;
    }
    // Runs once the buffer scope has put the rest back.
    ~Kept() {
      MathEditState& m = g_math_edit;
      m.anchor = anchor;
      std::memcpy(m.undo_text, undo_text, sizeof undo_text);
      std::memcpy(m.undo_attributes, undo_attributes, sizeof undo_attributes);
      m.undo_cursor = undo_cursor;
      m.undo_attributes_in_use = undo_attributes_in_use;
      m.last_key = last_key;
    }
  };
  Kept kept_;  // declared first: destroyed after the scope
  MathBufferScope scope_;
};

void insert_token(uint16_t token) {
  static MathEditBuffer b;
  static uint8_t scratch[kMathBufferSize];
  to_math(&b);
  KeyScope scope(b.text);
  mathio_load_buffer(&b, ed().cursor, 0);
  g_math_edit.matrix_rows = g_matrix_template_size[0];
  g_math_edit.matrix_columns = g_matrix_template_size[1];
  mathio_insert_key(token, true, scratch, nullptr);
  ed().cursor = g_math_edit.cursor;
  from_math(b);
}

// The 2-D input editor's key step on the buffers.
int math_key(uint32_t key) {
  static MathEditBuffer b;
  to_math(&b);
  int r = 0;
  g_notr_undo_step = 0;  // undo takes back a split or a join only right after it
  {
    KeyScope scope(b.text);
    uint16_t k = static_cast<uint16_t>(key);
    g_math_edit.editor_mode = g_notr_state.saved_shift == SHIFT_CLIP ? kMathModeClipDelete : 0;
    r = mathio_edit_key(&b, &ed().cursor, &k, &g_le.keep->sel_colour, reinterpret_cast<uint8_t*>(&g_le.mode_byte));
  }
  from_math(b);
  return r;
}

bool neighbour_is_value_above() { return cur() > 0 && (notr_strip_kind(cur() - 1) & ~kNotrMemoBit) == kNotrKindValue; }

// The first key of a new line under a result puts the answer before it.
void continue_from_answer(uint32_t key) {
  NotrState& s = g_notr_state;
  if (!s.calc_done || !notr_key_takes_ans(key) || !neighbour_is_value_above()) return;
  const uint8_t* value = notr_strip_address(cur() - 1);
  if (value) {
    const ValKind kind = val_kind(value);
    if (kind == ValKind::List) insert_token(kTokenList);
    if (kind == ValKind::Matrix) insert_token(kTokenMat);
  }
  insert_token(kTokenAns);
}

void insert_key(uint32_t key) {
  continue_from_answer(key);
  g_notr_state.calc_done = 0;
  g_notr_state.modified = 1;
  g_notr_undo_step = 0;
  g_le.keep->memo_undo = kNotrMemoUndoNone;
  notr_memo_clear(g_le.keep->saved_memo);
  insert_token(static_cast<uint16_t>(key));
  notr_col_items_delete();
}

// The kind decided again from the text, the extent measured.
void settle_kind() {
  uint8_t kind = notr_desc_kind(ed().desc);
  if (kind & 0x80) {
    kind = notr_text_is_linear(reinterpret_cast<const char*>(ed().line.text))
               ? static_cast<uint8_t>((kind & 0xC1) | kNotrKindLine)
               : static_cast<uint8_t>((kind & 0xC2) | kNotrKind2D);
    ed().desc.kind_word = static_cast<uint32_t>(kind) << 24;
  }
  notr_measure_strip(&ed().desc, reinterpret_cast<const char*>(ed().line.text));
}

}  // namespace

// 1 stored; a refusal shows error box 4 and reloads the stored text.
int le_store() {
  settle_kind();
  if (notr_replace_strip(&ed().memo, cur(), ed().desc, &ed().line)) return 1;
  fkey_draw_bar();
  err_report(ERR_MEMORY);
  load_current();
  ed().cursor = 0;
  return 0;
}

void le_load_afresh() {
  load_current();
  ed().cursor = 0;
  keep_entry();
}

void le_take_afresh() {
  const uint16_t cursor = ed().cursor;
  load_current();
  ed().cursor = static_cast<uint16_t>(cursor <= notr_line_length(&ed().line) ? cursor : 0);
  keep_entry();
  undo_from_here();
}

// Draws the current strip with the cursor at cur_strip_y and records the
// cursor's view row.
void le_draw_current() {
  const int y = g_notr_state.cur_strip_y;
  if (is_one_line()) {
    notr_draw_text_strip(&ed().line, cur(), y, ed().cursor, 1, static_cast<int>(g_le.keep->sel_mode),
                         g_le.keep->sel_colour);
    int column = 0, row = 0;
    notr_wrap_offset_to_pos(reinterpret_cast<const char*>(ed().line.text), ed().cursor, &column, &row);
    g_notr_cursor_view_row = y + row * kRowHeight;
    return;
  }
  static MathEditBuffer b;
  to_math(&b);
  if (!b.text[0]) b.text[0] = kPlaceholder, b.text[1] = 0;
  MathBufferScope scope(b.text);
  MathBox box = {};
  uint16_t cursor = ed().cursor;
  mathio_insert_token_into(&b, 0, true, &cursor, y, true, true, true, &box);
  // The input editor paints columns 0-376; the view's last column beside
  // the line is the strip's too. The document drew the current line
  // inverted before this editor took it (after an error box): a line as
  // wide as the view would keep a black column there.
  notr_clear_view_rect(kMathLineWidth, y, box.height, kNotrViewWidth - kMathLineWidth);
  if (ed().line.text[0]) ed().cursor = cursor;
  g_le.layout_width = box.width;
  g_notr_cursor_view_row = g_math_layout.cursor_top - g_math_layout.vscroll;
}

void notr_start_selection(NotrLineBuffer* line, uint16_t cursor) {
  const int32_t n = cur();
  NotrStripDesc desc = {};
  notr_get_strip_extent(1, &desc, n);
  notr_load_strip_for_edit(n, line, &desc, nullptr, kNotrLoadText);
  if (!line->has_colors) std::memset(line->colors, kNotrPlainColor, sizeof line->colors);
  const uint8_t kind = notr_desc_kind(desc) & ~kNotrMemoBit;
  const int y = g_notr_state.cur_strip_y;
  const int length = notr_line_length(line);
  if (cursor > length) cursor = static_cast<uint16_t>(length);
  if (kind == kNotrKindLine) {
    int column = 0, row = 0;
    notr_wrap_offset_to_pos(reinterpret_cast<const char*>(line->text), cursor, &column, &row);
    g_notr_cursor_view_row = y + row * kRowHeight;
  } else {
    static MathEditBuffer b;
    std::memcpy(b.text, line->text, sizeof b.text);
    std::memcpy(b.attributes, line->colors, sizeof b.attributes);
    b.uses_attributes = line->has_colors;
    if (!b.text[0]) b.text[0] = kPlaceholder, b.text[1] = 0;
    {
      MathBufferScope scope(b.text);
      MathBox box = {};
      uint16_t at = cursor;
      mathio_insert_token_into(&b, 0, true, &at, y, true, true, true, &box);
      g_notr_cursor_view_row = g_math_layout.cursor_top - g_math_layout.vscroll;
    }
    // Armed: the anchor stands where the first selecting key finds the cursor.
    g_math_edit.anchor = static_cast<int16_t>(~cursor);
  }
  notr_follow_cursor_row(kind, desc.height);
}

void le_prepare_for_run() {
  static MathEditBuffer b;
  to_math(&b);
  int rewritten = 0;
  {
    MathBufferScope scope(b.text);
    rewritten = mathio_prepare_line(&b, &ed().cursor);
  }
  if (!rewritten) return;
  from_math(b);
  le_draw_current();
}

namespace {

// After every key: the line stored and drawn, the view kept on the cursor.
void after_key(uint32_t key) {
  settle_kind();
  if (is_text() || is_calc()) notr_set_clip_kind(1);
  const int height_before = ed().desc.height;
  le_draw_current();
  const bool moved = notr_follow_cursor_row(notr_desc_kind(ed().desc), ed().desc.height) != 0;
  le_store();
  if (moved || ed().desc.height != height_before || key == 0) {
    for (int pass = 0; pass < 2; ++pass) {
      notr_scroll_to_current(0);
      notr_redraw_document(0, g_le.keep->sel_colour, static_cast<int>(g_le.keep->sel_mode));
      le_draw_current();
      if (g_notr_cursor_view_row >= 0 && g_notr_cursor_view_row <= kNotrCursorRowLimit) break;
      notr_follow_cursor_row(notr_desc_kind(ed().desc), ed().desc.height);
    }
  }
  notr_draw_scrollbar();
  fkey_draw_bar();
}

// The key that ends clip mode: consumed unless a colour marking goes on.
uint32_t after_clip_mode(uint32_t key) {
  if (key == KEY_COPY || key == KEY_CUT || key == KEY_DEL) return key;
  g_math_edit.anchor = -1;
  notr_sel_disarm();
  NotrLineKeep& k = *g_le.keep;
  if (key == NOTR_ACTION_APPLY_COLOUR) {
    if (is_one_line()) return key;
    fkey_close_level();
  } else if (k.sel_colour == kNotrNoMarkColour && k.sel_mode == 0) {
    key = 0;
  } else {
    fkey_close_level();
    k.sel_colour = kNotrNoMarkColour;
    k.sel_mode = 0;
  }
  notr_redraw_document(0, k.sel_colour, static_cast<int>(k.sel_mode));
  return key;
}

// Reads the next key: its code, and whether it is a character.
uint32_t read_key(int* is_character) {
  NotrLineKeep& k = *g_le.keep;
  g_notr_state.saved_shift = setup_shift_state();
  if ((k.sel_mode && setup_shift_state() != SHIFT_CLIP) || k.sel_colour == kNotrNoMarkColour) k.sel_mode = 0;
  uint32_t key = 0;
  *is_character = key_read(&key, 4, nullptr) ? 1 : 0;
  if (key == KEY_EXE && is_text()) setup_set_shift_state(static_cast<uint8_t>(g_notr_state.saved_shift));
  if (g_notr_state.saved_shift == SHIFT_CLIP && setup_shift_state() != SHIFT_CLIP && (is_text() || is_calc()) &&
      !*is_character)
    key = after_clip_mode(key);
  return key;
}

// Where the editor starts: the buffers loaded, the cursor placed.
uint32_t enter(uint32_t key, int is_character, int index) {
  load_current();
  keep_entry();
  if (is_character || key == KEY_PASTE) {
    empty_line();
  } else if (key == KEY_LEFT || key == KEY_CLIP_LEFT) {
    ed().cursor = static_cast<uint16_t>(text_length());
    g_setup_record[SETUP_INSERT] = 2;
    key = 0;
  } else if (key == KEY_RIGHT || key == KEY_CLIP_RIGHT) {
    ed().cursor = 0;
    g_setup_record[SETUP_INSERT] = 2;
    key = 0;
  } else {
    // A character index into a byte offset, at the end when past it.
    ed().cursor = static_cast<uint16_t>(notr_char_offset(ed().line.text, index));
  }
  ed().mark_mode = g_le.keep->sel_mode;
  ed().mark_colour = g_le.keep->sel_colour;
  ed().saved_memo = *g_le.keep->saved_memo;
  ed().memo_undo = g_le.keep->memo_undo;
  undo_from_here();
  disp_cursor_from_shift();
  return key;
}

// The cursor's character index and the calculation line's scroll word.
void leave() {
  NotrLineKeep& k = *g_le.keep;
  k.cursor_index =
      g_le.index_for_next ? ed().cursor : notr_char_index(reinterpret_cast<const char*>(ed().line.text), ed().cursor);
  k.sel_mode = ed().mark_mode;
  k.sel_colour = ed().mark_colour;
  *k.memo = ed().memo;
  *k.saved_memo = ed().saved_memo;
  k.memo_undo = ed().memo_undo;
  g_notr_state.calc_done = 0;
  if (!is_calc()) return;
  if (uint8_t* data = notr_strip_address(cur())) {
    const uint32_t reserved = g_le.layout_width < kWideLine ? 0u : ed().cursor + 1u;
    for (int b = 0; b < 4; ++b) data[kReservedAt + b] = static_cast<uint8_t>(reserved >> (8 * b));
  }
}
}  // namespace

uint32_t notr_edit_line(uint32_t key, int is_character, NotrLineKeep* keep) {
  g_le.keep = keep;
  g_le.mode_byte = static_cast<uint8_t>(keep->sel_mode);
  g_le.layout_width = 0;
  g_le.index_for_next = false;
  key = enter(key, is_character, keep->cursor_index);
  for (;;) {
    LeStep step = LE_GO_ON;
    if (is_character) {
      insert_key(key);
    } else {
      step = le_handle_key(&key);
    }
    if (step == LE_LEAVE) {
      leave();
      return key;
    }
    if (step == LE_PICTURE) {
      leave();
      return 0;
    }
    after_key(key);
    key = read_key(&is_character);
  }
}

void le_insert(uint32_t key) { insert_key(key); }
int le_math_key(uint32_t key) { return math_key(key); }
void le_empty_line() { empty_line(); }
bool le_neighbour_value_above() { return neighbour_is_value_above(); }
