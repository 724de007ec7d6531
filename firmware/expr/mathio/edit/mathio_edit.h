#pragma once
// Key editing of the 2-D expression an editor holds: cursor moves through
// the boxes of templates, deletion that dissolves templates, one-level undo.
// Characters and template keys go to mathio_insert_key instead.
#include <cstdint>

#include "firmware/expr/mathio/edit/math_edit_state.h"

enum MathEditKey : uint16_t {
  MATH_KEY_AC = 30015,
  MATH_KEY_UP = 30018,
  MATH_KEY_LEFT = 30020,
  MATH_KEY_RIGHT = 30021,
  MATH_KEY_DOWN = 30023,
  MATH_KEY_DEL = 30025,
  MATH_KEY_UNDO = 30045,
};

// Results of a key.
enum MathEditStatus : int {
  MATH_EDIT_DONE = 0,     // handled, nothing left to do
  MATH_EDIT_REDRAW = 1,   // handled: redraw the line
  MATH_EDIT_LEAVE_UP = 4, // no box above: the cursor leaves the expression
  MATH_EDIT_LEAVE_DOWN = 5,
  MATH_EDIT_FAILED = -2,
};

// The entry: loads g_math_edit from the buffer and cursor, takes the undo
// snapshot (not for DEL and undo), handles the key and writes the cursor back.
int mathio_edit_key(MathEditBuffer* buffer, uint16_t* cursor, uint16_t* key, uint8_t* colour, uint8_t* colour_mode);
// A key on the loaded state.
int mathio_handle_key(uint16_t key);
// Exchanges the text, cursor and (when either side uses them) attributes
// with the undo copy.
void mathio_undo();
// Moves the cursor one token (direction < 0 left), wrapping at the ends and
// resting only at the starts and ends of boxes and before tokens.
uint16_t mathio_step_cursor(int direction);
// When the token before the cursor is the placeholder, one more step.
uint16_t mathio_skip_placeholder(int direction);
// DEL on the loaded state (after its undo snapshot).
int mathio_delete();
// UP (up) or DOWN: to the box above or below in the templates around the
// cursor; MATH_EDIT_LEAVE_UP or _DOWN when none offers one.
int mathio_move_vertical(bool up);
// The undo copy from the current state.
void mathio_save_undo();
