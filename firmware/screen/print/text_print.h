#pragma once
// Printers that draw a CalcString at a pixel position. y is a work-area y
// unless the mode's screen-rows bit is set. Colours are RGB565 unless a
// name says index (a palette index). Every outermost printer that draws
// reports its text to the host's trace; nested and measuring calls do not.
#include <cstdint>

// Large font; with a 24-row code-page fetcher of code page 936 or 932
// installed, hands the text to font_print_codepage. x_limit -1: none (with a
// limit, the field is cleared with blanks to it). Returns the end x.
int disp_print_xy(int x, int y, const char* text, int mode, int x_limit, uint16_t fg, uint16_t bg, int draw);
// Medium font; with a 16-row fetcher installed, the 16-row code-page print.
// Returns 1 when the end x (stored in *x) is 384 or less.
int font_print_medium(int* x, int y, const char* text, int mode, int x_limit, uint16_t fg, uint16_t bg, int draw,
                      uint8_t* code_image);
// Small font (mode bit 16: the second one); pitch -1 or the advance of
// every character. Returns the end x (also in *x).
int font_print_small(int* x, int* y, const char* text, int mode, int pitch, uint16_t fg, uint16_t bg, int draw,
                     uint8_t* code_image);
// Through the installed code-page fetcher (16-row slot with rows16), with
// backslash escapes of calculator characters. Returns the end x (also in
// *x), or -1 when the needed slot is empty.
int font_print_codepage(int* y, int* x, const char* text, int mode, int x_limit, uint16_t fg, uint16_t bg, int draw,
                        uint8_t* code_image, int rows16);
// Label font, ink only. Returns 1 when the end x is 384 or less.
int font_print_label(int* x, int* y, const char* text, int x_limit, uint16_t colour, int draw);

// Large font, no x-limit, draw on.
int disp_print_xy_colour(int x, int y, const char* text, int colour_index, int mode);
int disp_print_xy_colours(int x, int y, const char* text, int fg_index, int bg_index, int mode);
int disp_print_xy_transparent(int x, int y, const char* text, int colour_index);
// Prints the text, clears white from its end to x = last_column * 18 - 1 over
// the line's 24 rows and, with highlight, inverts from x to that edge.
void disp_print_list_line(int colour_index, int mode, const char* text, int x, int y, int highlight,
                          int last_column);
void disp_print_list_value(const char* text, int y);

// Popup text at column/row of a size class (1..6); see the popup layer.
void popup_print_at(int size, const char* text, int column, int row, int mode, int fg_index, int bg_index);

// Medium-font helpers; `mode` is a medium print mode (font_map_mode), bit
// 0x8000 the white offset pass.
// colour_kind 0: palette colours, else the RGB565 ones. Returns the end x, or
// 0 once a character ends beyond x 384.
int font_print_medium_at(int colour_kind, int x, int y, const char* text, int fg_index, int bg_index, uint16_t fg,
                         uint16_t bg, int mode, uint8_t* code_image);
int font_print_medium_bold(int x, int y, const char* text, int mode, int fg_index, int bg_index,
                           uint8_t* code_image);
// One character; returns its end x.
int font_draw_char_medium(unsigned code, int x, int y, int mode, int fg_index, int bg_index);
int font_print_medium_colours(int x_limit, int x, int y, const char* text, int mode, int fg_index, int bg_index,
                              uint8_t* code_image);
// At x = column * 12 - 12, y = row * 24 - 18.
int font_print_medium_cell(int column, int row, const char* text, int mode, int fg_index, int bg_index);
void font_print_boxed_label(int x, int y, const char* text, int mode, int fg_index, int bg_index, int cells);
// White background; returns end x / 12 + 1, or 0.
int font_print_boxed_label_cell(int column, int row, const char* text, int mode, int fg_index, int cells);
// Small font, white copy at (x+1, y+1) then black at (x, y). Returns end x.
int font_print_outlined(int x, int y, const char* text);
