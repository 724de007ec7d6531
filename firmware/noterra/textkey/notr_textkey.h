#pragma once
// The text key step: what the line editor hands over while the current
// strip is a text strip. Cursor moves over wrapped rows and into the
// neighbouring strips, the selection anchor of clip mode, copy, cut,
// deletion and paste of a selection, colour marking, undo, clearing a row
// and the room check before new strips go in at the cursor's row. Typing
// and single-character deletion stay with the expression editor.
#include <cstdint>

#include "firmware/noterra/stripops/notr_text_editor.h"

// Keys and strip actions.
enum NotrTextKey : uint32_t {
  NOTR_ACTION_DELETE_LINE = 1,
  NOTR_ACTION_NEW_TEXT = 2,
  NOTR_ACTION_NEW_CALC = 3,
  NOTR_ACTION_NEW_SEPARATOR = 4,
  NOTR_ACTION_NEW_APP = 5,
  NOTR_ACTION_PICTURE = 28,
  NOTR_ACTION_BACKGROUND = 29,
  NOTR_ACTION_TEXT_COLOUR = 30,
  NOTR_ACTION_APPLY_COLOUR = 31,
};

// Results for the line editor.
enum NotrTextResult : int {
  NOTR_TEXT_CARRY_ON = -15,     // the caller carries the key on
  NOTR_TEXT_NO_CLIPBOARD = -2,  // paste without a clipboard
  NOTR_TEXT_DONE = 0,           // the document has been redrawn
  NOTR_TEXT_REDRAW = 1,         // redraw the current strip
  NOTR_TEXT_NEXT = 2,           // RIGHT at the end: the next strip
  NOTR_TEXT_PREVIOUS = 3,       // LEFT at 0: the previous strip
  NOTR_TEXT_UP = 4,             // the previous strip at the cursor's character index
  NOTR_TEXT_DOWN = 5,           // the next strip at the cursor's character index
  NOTR_TEXT_JOIN_AGAIN = 26,    // undo of a split
  NOTR_TEXT_SPLIT_AGAIN = 27,   // undo of a join
  NOTR_TEXT_PICTURE = 28,
};

// One key or action on the editor's buffers; *key may be replaced (30099
// or 0) for the line editor.
int notr_text_key(NotrTextEditor* e, uint32_t* key);
// All 256 colour bytes 0x70, nothing to store.
void notr_reset_line_colors(NotrLineBuffer* line);

// The parts of the step (text_moves, text_marking, text_undo, text_actions).
int notr_text_move(NotrTextEditor* e, uint32_t key);
int notr_text_mark(NotrTextEditor* e, uint32_t action);
int notr_text_apply_colour(NotrTextEditor* e);
int notr_text_undo(NotrTextEditor* e);
int notr_text_action(NotrTextEditor* e, uint32_t* key);
// 1 when the current strip is a plain text strip (kind 0x81).
int notr_text_plain_strip();
// The anchor at (current strip, cursor), not active yet.
void notr_text_place_anchor(int cursor);
