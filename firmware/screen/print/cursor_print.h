#pragma once
// Printing at the text cursor (large font). Colours are palette indices
// unless the name says rgb. Every printer moves the cursor to the column
// after its text.
#include <cstdint>

// Prints at the cursor cell and moves the cursor to end x / cell width
// (column 20 at end x 378 or more; 15 at 384 or more under a code-page font).
void disp_print_at_cursor(const char* text, int mode, int fg, int bg);
void disp_print_rgb_at_cursor(const char* text, int mode, uint16_t fg, uint16_t bg);
void disp_print_black_at_cursor(const char* text);
// The one character at p.
void disp_print_char(const char* p, int mode, int fg, int bg);
void disp_print_char_rgb(const char* p, int mode, uint16_t fg, uint16_t bg);

// The cursor-printer family: strings stop at the terminator or after the
// character printed at column 20 (at `last_column`, 1-based, for the field
// printers); line and field printers pad with blanks to that column.
void disp_print_text(const char* s);
void disp_print_str(const char* s, int fg);
void disp_print_str_on_black(const char* s, int fg);
void disp_print_str_transparent(const char* s, int fg);
void disp_print_str_reverse(const char* s, int fg);
void disp_print_str_green(const char* s);
void disp_print_one_char(const char* p, int fg);
void disp_print_one_char_colours(const char* p, int fg, int bg);
void disp_print_one_char_transparent(const char* p);
void disp_print_one_char_rgb(const char* p, uint16_t fg, uint16_t bg);
void disp_print_one_char_reverse(const char* p, int fg);
void disp_print_line(const char* s);
void disp_print_line_rgb(const char* s, uint16_t fg, uint16_t bg);
void disp_print_line_colours(const char* s, int fg, int bg);
void disp_print_line_reverse(const char* s);
void disp_print_line_green(const char* s);
void disp_print_field(const char* s, int fg, int last_column);
void disp_print_field_transparent(const char* s, int last_column);
void disp_print_field_mode(const char* s, int mode, int fg, int bg, int last_column);
void disp_print_field_reverse(const char* s, int fg, int last_column);
