#pragma once
// Key editing of the 2-D expression an editor holds: cursor moves through
// the boxes of templates, deletion that dissolves templates, one-level undo.
// Characters and template keys go to mathio_insert_key instead.
#include <cstdint>

#include "firmware/expr/mathio/edit/math_edit_state.h"

enum MathEditKey : uint16_t {
  MATH_CMD_BACKGROUND = 29,  // choose a background colour for a range
  MATH_CMD_INK = 30,         // choose a character colour
  MATH_CMD_APPLY = 31,       // colour the selection
};

constexpr uint8_t kMathNoColour = 255;
constexpr uint8_t kMathDefaultColour = 254;

// Results of a key.
enum MathEditStatus : int {
  MATH_EDIT_DONE = 0,      // handled, nothing left to do
  MATH_EDIT_REDRAW = 1,    // handled: redraw the line
  MATH_EDIT_LEAVE_UP = 4,  // no box above: the cursor leaves the expression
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
// The box above (up) or below the one that holds p, offered by the first
// template around p from the inside out; null when none offers one.
// template_head (may be null) receives that template.
const uint8_t* mathio_box_up_down(const uint8_t* p, bool up, const uint8_t** template_head);
// Removes bytes from..to (attributes with them); the cursor goes to from and
// a box left empty gets the placeholder.
void mathio_remove_range(int from, int to);
// The selection in order; true when it is not empty and does not start at
// the end of the text.
bool mathio_selection_range(int* from, int* to);
// Inserts length bytes (1..255) at the cursor, replacing a placeholder there;
// attributes null (or first 0xFF) gives 0x70. Nothing when the result would
// pass 255 bytes.
void mathio_paste(const uint8_t* text, const uint8_t* attributes, int length);
// Colours attribute bytes from..to inclusive: mode 1 the background bits,
// mode 2 the ink nibble.
void mathio_set_colour_range(int from, int to, uint8_t colour, int mode);
// Copy (cut: and delete) the selection through the clipboard item.
int mathio_copy_selection(bool cut);
// The clip-mode keys: arm the anchor, select, extend.
int mathio_clip_key(uint16_t key);
// The colour lists (option masks of the ten-item colour list): background
// colours offer the marker colours and Clear, character colours every colour
// and Clear (the default, 254); Auto is never offered.
constexpr uint32_t kMathBackgroundColours = 32903, kMathInkColours = 32768;
constexpr int32_t kMathColourMenu = 11;  // function-key menu whose F1 applies the colour
// The colour list of a colour command: the chosen code, or 255 when
// cancelled: the dialogs' colour popup; tests replace it.
extern uint8_t (*g_mathio_pick_colour)(uint32_t list, uint8_t preset);
// Commands 29 and 30: the colour list preset to the colour of the character
// before the cursor; a chosen colour opens menu kMathColourMenu (installed
// unless the application has one there), makes it pending and starts clip
// mode with the anchor at the cursor.
int mathio_choose_colour(uint16_t command);
// 30042 (direction < 0) and 30043: the cursor one token on with the anchor
// fixed, structures passed whole and never split by the selection.
int mathio_extend_selection(int direction);
// The error box a failed copy shows (the kernel's error box); tests replace it.
extern int (*g_mathio_report_error)(uint32_t code);
// How many boxes a template kind has (lists and matrices: 1).
int mathio_template_boxes(uint8_t kind);
// The undo copy from the current state.
void mathio_save_undo();
// Nonzero when `at` (inside the current buffer) lies in a box of a
// template; the box and the matrix column go to the indexes (may be null).
int mathio_element_at(const uint8_t* at, int* index1, int* index2);
