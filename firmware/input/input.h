#pragma once
// The edit line: the one-line editor every screen uses for typed input. A
// buffer is a CalcString with a capacity (the largest byte index that may
// hold a character; the buffer has one byte more for the terminator). The
// cursor and the scroll start are byte indices on character boundaries. The
// line is shown in the large font with every token expanded to its display
// name. Field geometry is in 1-based text columns of 18 pixels (21 is the
// right edge) and a work-area y (row r at 24 * r - 24).
#include <cstdint>

#include "firmware/kernel/keys/break_arm.h"  // the fields arm the break before they read
#include "firmware/screen/messages/msg_types.h"

constexpr uint8_t kInputPlaceholder = 0xD8;  // a character the cursor steps over
constexpr int kInputDisplaySize = 84;        // bytes of a built display line
constexpr int kExprBufferSize = 256;         // expression fields: capacity 255

// Results of the fields.
enum InputResult : int {
  INPUT_ACCEPTED = 0,
  INPUT_QUIT = -1,
  INPUT_EXIT = -2,
  INPUT_BAD_START = -6,
  INPUT_NOTHING_SELECTED = -7,
  INPUT_END_KEY = -15,
};

// Buffer helpers: the CalcString's length (a lead byte's partner never
// ends it) and the character widths around an index.
int input_text_length(const char* buf);
int input_char_width_at(const char* buf, int index);
int input_prev_char(const char* buf, int index);

// --- Primitives -----------------------------------------------------------

// Draws the line and places the cursor; returns the scroll start used. With
// `selection` the characters between anchor and cursor are reversed. Mode bit
// 4 places the text cursor by column and row, else by pixel.
int input_draw_line(int selection, const char* buf, int scroll, int cursor, int anchor, int first_column, int y,
                    int last_column, int reserved, int mode, int brackets);
int input_draw_line_row(int row, int brackets, const char* buf, int scroll, int cursor, int first_column);
int input_draw_line_cell(int row, int last_column_minus_1, int brackets, const char* buf, int scroll, int cursor,
                         int first_column);
int input_redraw_wide(int brackets, int first_column, int y, const char* buf, int scroll, int cursor);
int input_redraw_narrow(int brackets, int first_column, int y, const char* buf, int scroll, int cursor);
// Prints a display text from pixel x character by character (stops at its
// end, at x >= 382 or x >= 18 * last_column); returns x / 18 + 1.
int input_print_line(int x, int y, const char* text, int selected, int last_column, int brackets, int* depth);

// Puts a one-byte code (below 256) or a two-byte code (lead byte high) at
// the cursor by the insert setting; returns the new cursor, unchanged when
// the code does not fit.
int input_put_char(int cursor, char* buf, int capacity, unsigned code);
// AC, LEFT, RIGHT and DEL on the buffer, the cursor and the scroll start.
void input_move_cursor(unsigned key, char* buf, int limit, int* cursor, int* scroll, int narrow);
// The scroll start that keeps the cursor inside the field.
int input_scroll_start(int last_column, int first_column, const char* buf, int cursor);
// The key handler of the editors: AC, LEFT, RIGHT, DEL, PASTE and the
// clip-mode LEFT and RIGHT. 1 for those four keys and every key it does not
// handle; PASTE 0 (or -2 after an error report); the selection its own.
int input_cursor_keys(int* cursor, unsigned key, int* scroll, char* buf, int capacity, int first_column, int y,
                      int narrow, int last_column, int mode, int brackets);
// Inserts or overwrites `length` bytes of `text` at the cursor while room
// lasts. Returns 0.
int input_paste_clip(int capacity, const char* text, int length, int busy, char* buf, int* cursor);
// The selection opened by clip LEFT or RIGHT: 0 done, -2 ended without a
// change, -7 nothing to select or the copy failed.
int input_select_mode(int* cursor, unsigned key, char* buf, int* scroll, int first_column, int y, int mode,
                      int brackets);
// True for the keys a numeric expression field takes.
bool input_is_expr_key(unsigned code);

// --- Complete fields -------------------------------------------------------

// A digits-only line at `row`, `max_length` digits from `first_column`, on a
// copy of `dst`; EXE with a non-empty line copies it back. 0, -1 QUIT, -2 EXIT.
int input_read_line(int row, char* dst, int first_column, int max_length, int cursor);
int input_read_line_alt(int row, char* dst, int first_column, int max_length, int cursor, int brackets);
// The same line placed freely: at work-area pixel row `y`, shown in the cells
// first_column..last_column (scrolling when max_length digits need more).
struct InputDigitLine {
  int y;
  int first_column, last_column;
  int max_length;
  int brackets;
};
int input_read_digits(const InputDigitLine& line, char* dst, int cursor);
// The same line taking the characters `accepts` answers true for.
int input_read_chars(const InputDigitLine& line, bool (*accepts)(uint32_t), char* dst, int cursor);
// A number min..max read at row 5, column 17 (two digits); out of range shows
// error 16 and asks again.
int input_read_int_range(int minimum, int maximum, int* out);
int input_read_int_1_to_n(int maximum, int* out);

// An expression field (see input_fields_expr.cpp). `key` is the start key
// in and the ending key out; `end_keys` ends with 0 (null: none); `value` is
// the 24-byte value, in (for RIGHT) and out.
int input_edit_expression(const char* prompt, unsigned* key, char* buf, int start, int column, int y,
                          uint8_t* value, int mode, const unsigned* end_keys, int brackets);
int input_edit_real_row(int start, unsigned* key, int row, const char* prompt, uint8_t* real12);
int input_edit_real_at(int start, unsigned* key, int column, int row, const char* prompt, uint8_t* real12);
// As input_edit_real_at, the line as it stood on leaving copied to `typed`
// (kExprBufferSize bytes, the calculator's characters ending with 0).
int input_edit_real_at_typed(int start, unsigned* key, int column, int row, const char* prompt, uint8_t* real12,
                             char* typed);
int input_edit_real_at_narrow(int start, unsigned* key, int column, int row, const char* prompt, uint8_t* real12);
int input_edit_real_row5_narrow(int start, unsigned* key, const char* prompt, uint8_t* real12);
// A message's text as the prompt of a field at `column` (from 1) on
// work-area y, in its code page's font, where the editors above print a
// prompt in the calculator's character set; returns the column the field
// then starts at (for an editor called without a prompt).
int input_draw_prompt(const MsgText* prompt, int column, int y);

// The selection-side flag the cursor painter reads: 7 while the cursor lies
// before the anchor of an open selection, else 0.
extern uint8_t g_input_selection_side;
