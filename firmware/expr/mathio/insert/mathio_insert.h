#pragma once
// Inserting keys into the 2-D expression an editor holds, and laying it out
// again afterwards: an insertion whose result no longer fits is undone.
#include <cstdint>

#include "firmware/expr/mathio/edit/math_edit_state.h"

constexpr int kMathLineWidth = 377;  // columns of a line, 0..376

// Loads g_math_edit from an editor's buffer (editing 0 clears attributes in
// use and bracket colouring), lays it out with mathio_insert_token and writes
// the cursor back. top_limit: the rows at the top of the work area that the
// cursor must not enter (0 for a one-line editor). scroll_steps: for a line
// not being edited and wider than its area, how many 24-pixel steps its
// caller has scrolled it left (never past the step that shows its end).
// Returns whether the expression fits.
bool mathio_insert_token_into(MathEditBuffer* buffer, int x_start, bool editing, uint16_t* cursor, int y_offset,
                              bool show_cursor, bool draw, bool bracket_colouring, MathBox* box, int top_limit = 0,
                              int scroll_steps = 0);
// Lays out a 2-D text nobody edits and, with draw, draws it left-aligned at
// x_start with its top at work-area row y_offset, scrolled `scroll` pixels
// left, in the buffer's attributes; what scrolls out lies left of x_start
// and is not drawn. Unlike the editor's layout it clears nothing and draws
// no scroll marks: the caller owns the background. box gets
// the measure; false when the text does not lay out (nothing drawn).
bool mathio_draw_fixed(MathEditBuffer* buffer, int x_start, int y_offset, int scroll, bool draw, MathBox* box);
// Lays out the current buffer (undoing the last change when it no longer
// lays out or is 361 pixels high or more) and, with draw, draws it with its
// scroll marks. box gets the expression's measure (a width above 376 as
// 377). True when it is at most 376 pixels wide and, when drawn, needed no
// left or right scroll mark.
bool mathio_insert_token(bool draw, MathBox* box);
// Loads the buffer fields of g_math_edit from an editor's buffer.
void mathio_load_buffer(MathEditBuffer* buffer, uint16_t cursor, int x_start);
// Inserts a key's token (one byte, or lead << 8 | second byte) at the cursor,
// as a whole template when as_template and the token heads one, and moves the
// cursor. Nothing changes (and the last inserted key is cleared) when the
// result would exceed 255 bytes or not lay out. scratch: 256 bytes of room;
// attribute_scratch (may be null) receives the attribute the new bytes take.
void mathio_insert_key(uint16_t token, bool as_template, uint8_t* scratch, uint8_t* attribute_scratch);
