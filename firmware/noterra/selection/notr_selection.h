#pragma once
// The operations on a text selection, which runs from the anchor
// (NotrState's sel_anchor and sel_anchor_pos, active when not negative) to
// the cursor in the current strip, possibly over several strips: copying it
// to the clipboard, deleting it (joining what is left around it), pasting
// the clipboard at the cursor and colouring it. Texts that grow past a
// strip's 255 bytes are carried into new strips by the refill rule.
#include <cstdint>

#include "firmware/noterra/stripops/notr_text_editor.h"

// first and last strip with the offsets of the first and of the last
// selected byte (inclusive; -1: nothing of the last strip).
struct NotrSelRange {
  int32_t first_strip;
  int32_t first_offset;
  int32_t last_strip;
  int32_t last_offset;
};

constexpr uint8_t kNotrClipText = 1;  // clipboard kind of copied text

// 1 when the anchor is active.
int notr_sel_active();
// 1 when the anchor is active and stands at the cursor of the current strip.
int notr_sel_at_cursor(int cursor);
// The selection ended: an active anchor goes back to the placed form.
void notr_sel_disarm();
// The range between the anchor and the cursor in the current strip.
void notr_sel_range(int cursor, NotrSelRange* out);
// 1 when strip n takes part in the text operations (kinds 0x81 and 0x82).
int notr_sel_text_strip(int32_t n);

// 0 copied; -2 after error box 4 when the clipboard cannot be stored.
int notr_sel_copy(int cursor);
// 0 deleted (or nothing to delete); -2 when the range's first strip and at
// least one whole strip behind it were removed; -1 after error box 59
// (two memos would meet) with nothing changed.
int notr_sel_delete(NotrTextEditor* e);
// 0 pasted (also after error box 4, the strip as it was, the cursor at 0);
// -2 when there is no clipboard.
int notr_text_paste(NotrTextEditor* e);
// The selection coloured: mode 1 the background bits, 2 the text colour.
void notr_sel_apply_colour(NotrTextEditor* e, uint8_t colour, uint32_t mode);
// Colours the bytes [first, end) of a line buffer.
void notr_set_range_colour(NotrLineBuffer* line, int first, uint8_t colour, int end, uint32_t mode);
