#pragma once
// The strip-level steps of the text editors around the cursor: splitting a
// text strip in two at the cursor, joining a text strip to the text strip
// above it, and removing one 21-column screen row. The line editor records
// KEY_EXE or KEY_DEL in g_notr_undo_step after a split or a
// join, which undo takes back with the other step.
#include <cstdint>

#include "firmware/noterra/stripops/notr_text_editor.h"

// 1 split (the new strip behind is current, the cursor at its start); 0
// after error box 4 with nothing changed.
int notr_split_text_strip(NotrTextEditor* e);
// 0 when no join applies (the cursor not at 0, or this strip or the one
// above not a text strip); else 1, also when the join was refused (error
// box 59 for two memos, error box 4, a text too long or too tall).
int notr_join_with_previous(NotrTextEditor* e);
// 1 when the last join attempt was made (the strips are one now).
int notr_join_was_made();
// Removes screen row `row` from the line buffer; the cursor goes to its
// start. The last row is cut off and the strip stored at once.
void notr_delete_screen_row(NotrTextEditor* e, int row);
