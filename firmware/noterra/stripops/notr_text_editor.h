#pragma once
// What the line editor keeps for the current text strip while it is edited:
// the edit buffers, the cursor, the colour marking in progress and the memo
// that the last deletion took away (so that undo can bring it back).
#include <cstdint>

#include "firmware/noterra/docitem/notr_doc.h"

constexpr uint8_t kNotrNoMarkColour = 0xFF;

// Memo undo states: the last deletion took the memo (saved_memo holds it),
// a join moved the lower strip's memo up, undo has put the memo back.
constexpr uint32_t kNotrMemoUndoNone = 0;
constexpr uint32_t kNotrMemoUndoDeleted = 1;
constexpr uint32_t kNotrMemoUndoJoined = 2;
constexpr uint32_t kNotrMemoUndoRestored = 3;

struct NotrTextEditor {
  NotrLineBuffer line;
  uint16_t cursor;     // byte offset, at a character's start
  uint32_t mark_mode;  // NotrMarkMode
  uint8_t mark_colour;
  NotrMemoBuffer memo;
  NotrStripDesc desc;  // the current strip's kind word and extent
  NotrMemoBuffer saved_memo;
  uint32_t memo_undo;
};

// An empty memo buffer: no text, no colour, nothing to store.
void notr_memo_clear(NotrMemoBuffer* memo);
// Empty buffers: no text, colours 0x70, no memo, nothing marked.
void notr_text_editor_clear(NotrTextEditor* e);
// Strip n into the buffers (text, colours, memo and descriptor).
void notr_text_editor_load(NotrTextEditor* e, int32_t n);
// The line editor's last strip-level step, which undo takes back: 0 none,
// KEY_DEL or KEY_EXE.
extern uint32_t g_notr_undo_step;
// The expression editor's undo copy from the line buffer and the cursor.
void notr_undo_record_fill(const NotrTextEditor* e);

// Stores a line buffer as strip n's text and colours (colours only with
// has_colors), its kind decided again by the text and its memo kept: 1
// stored, 0 refused with nothing changed.
int notr_store_text_strip(int32_t n, const NotrLineBuffer* line);
// Bytes of text in a line buffer (at most 255), two-byte characters whole.
int notr_line_length(const NotrLineBuffer* line);
