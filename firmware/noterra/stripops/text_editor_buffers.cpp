// The text editor's buffers filled from a stored strip, and a text strip
// stored back from a line buffer with its memo kept.
#include <cstring>

#include "firmware/expr/mathio/edit/math_edit_state.h"
#include "firmware/noterra/state/notr_text_length.h"
#include "firmware/noterra/stripops/notr_stripops.h"
#include "firmware/noterra/stripops/notr_text_editor.h"

void notr_memo_clear(NotrMemoBuffer* memo) {
  std::memset(memo, 0, sizeof *memo);
  // Must follow the memset, which would leave colour 0 in place of the no-memo value.
  memo->color = kNotrNoMemoColor;
}

void notr_text_editor_clear(NotrTextEditor* e) {
  std::memset(e, 0, sizeof *e);
  // A zero colour byte would draw ink 0 on paper 0, which cannot be read, so the colours need
  // their own fill.
  std::memset(e->line.colors, kNotrPlainColor, sizeof e->line.colors);
  notr_memo_clear(&e->memo);
  notr_memo_clear(&e->saved_memo);
  e->mark_colour = kNotrNoMarkColour;
}

void notr_text_editor_load(NotrTextEditor* e, int32_t n) {
  // Text and memo are emptied first because notr_load_strip_for_edit leaves them as they were when
  // the strip has none.
  std::memset(e->line.text, 0, sizeof e->line.text);
  notr_memo_clear(&e->memo);
  e->desc = {};
  notr_load_strip_for_edit(n, &e->line, &e->desc, &e->memo, kNotrLoadExtent | kNotrLoadText | kNotrLoadMemo);
  // A coloured load may fill the buffer to its last byte, so the end is forced here.
  e->line.text[kNotrTextBuffer - 1] = 0;
}

int notr_line_length(const NotrLineBuffer* line) { return notr_text_length(line->text); }

int notr_store_text_strip(int32_t n, const NotrLineBuffer* line) {
  NotrStripDesc desc = {};
  if (!notr_get_strip_extent(0, &desc, n)) return 0;
  static NotrMemoBuffer memo;
  notr_memo_clear(&memo);
  // The stored memo is read back because notr_replace_strip writes the strip anew from what it is
  // handed.
  if (notr_desc_kind(desc) & kNotrMemoBit) notr_load_strip_memo(n, &memo);
  static NotrLineBuffer copy;
  // The caller's line is const, so the terminator is forced in a copy.
  copy = *line;
  copy.text[kNotrTextBuffer - 1] = 0;
  notr_measure_strip(&desc, reinterpret_cast<const char*>(copy.text));
  return notr_replace_strip(&memo, n, desc, &copy);
}

uint32_t g_notr_undo_step = 0;

void notr_undo_record_fill(const NotrTextEditor* e) {
  MathEditState& m = g_math_edit;
  // The undo record's sizes set the counts, so its arrays must not be larger than the line
  // buffer's.
  std::memcpy(m.undo_text, e->line.text, sizeof m.undo_text);
  std::memcpy(m.undo_attributes, e->line.colors, sizeof m.undo_attributes);
  m.undo_attributes_in_use = e->line.has_colors ? 1 : 0;
  m.undo_cursor = e->cursor;
}
