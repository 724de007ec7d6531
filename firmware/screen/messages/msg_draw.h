#pragma once
// Drawers of messages: by number or from a MsgText the caller holds, at text
// cells (counted from 1: column c at x = 18 * (c - 1), row r at y =
// 24 * (r - 1)), at pixels, in popups, right-aligned or clipped. Each one
// installs the font of the message's code page, draws, and empties both
// glyph fetcher slots again. Large font and black on white unless stated;
// a number without text draws nothing.
#include <cstdint>

#include "firmware/screen/messages/msg_types.h"

// The font of a message's code page for the life of the scope, for a
// screen that prints a looked-up MsgText through the plain printers: a
// Chinese text in the calculator font would draw nothing.
class MsgCodePageFont {
 public:
  explicit MsgCodePageFont(uint16_t code_page);
  ~MsgCodePageFont();
  MsgCodePageFont(const MsgCodePageFont&) = delete;
  MsgCodePageFont& operator=(const MsgCodePageFont&) = delete;
};

// Width of message n in pixels for font-mode word 0x100 (large) or 0x200
// (medium); 0 for other words or a number without text.
int msg_text_width(int32_t n, int font_mode);

// In a popup of size class `size`, at its text cell (popup_print_at), mode 0.
void msg_print_popup(int size, int column, int row, int32_t n);
// The same, then white from the end of the text to x = 341 over the line.
void msg_print_popup_clear(int size, int column, int row, int32_t n);
// A text at a popup cell through disp_print_list_line: cleared to the last
// column's edge, inverted there with `highlight`.
void msg_print_popup_list(int size, int row, int column, int colour_index, int mode, int highlight, int last_column,
                          const MsgText* text);
// A text at a cell of popup size class 4, black, up to the popup's inner edge.
void msg_print_popup_text(const MsgText* text, int column, int row);

// At a pixel (work-area y), control codes applied; returns the end x.
int msg_draw_text_xy(const MsgText* text, int x, int y);
void msg_draw_text_cell(const MsgText* text, int column, int row);
// At x = 162 on text row `row`.
void msg_draw_text_row_mid(const MsgText* text, int row);
// Ending at x = 18 * column - 18 on work-area y 96.
void msg_draw_text_right_row5(const MsgText* text, int column);

// Clipped to the right edge `right`: with a band colour (band_index >= 0)
// the line from x to `right` is filled with it first and the text drawn
// white and transparent. A text wider than the room is cut before the first
// character that would cross `right` and 0 is returned; otherwise it is
// drawn whole, the rest of the line cleared white (no band, no mode bit 32),
// and the end x returned.
int msg_draw_text_clipped(int x, int y, int right, const MsgText* text, int mode, int colour_index, int band_index);
// At a text cell, right edge 18 * width - 1; without and with a band.
int msg_draw_text_cell_clipped(int width, int column, int row, const MsgText* text, int colour_index);
int msg_draw_text_cell_band(int width, int column, int row, const MsgText* text, int band_index);

// Message n at a pixel, palette foreground on white; a last column above 0
// gives the x-limit 18 * last column - 1 (the field cleared to it). Returns
// the end x.
int msg_print_xy(int last_column, int y, int32_t n, int mode, int colour_index, int x);
void msg_print_cell(int row, int column, int32_t n);
void msg_print_cell_mode(int row, int column, int32_t n, int mode);
// Right-aligned to end at x = 18 * column - 18 on text row `row`.
void msg_print_right(int row, int column, int32_t n);
// Clipped at a text cell (right edge 18 * width - 1): without a band in a
// colour, plain black returning the end x, or on a band.
int msg_print_cell_clipped(int32_t n, int column, int row, int width, int colour_index);
int msg_print_cell_width(int32_t n, int column, int row, int width);
int msg_print_cell_band(int32_t n, int column, int row, int width, int band_index);

// Medium font; `mode` is a medium print mode (bit 0x8000 the white offset
// pass). Return the end x.
int msg_draw_text_medium(const MsgText* text, int x, int y, int mode, int fg_index, int bg_index);
// Medium font, x-limit x + 150, on white.
int msg_draw_text_medium_box(const MsgText* text, int x, int y, int mode, int fg_index);
int msg_print_medium(int x, int32_t n, int y, int fg_index, int bg_index);
int msg_print_medium_mode(int x, int32_t n, int y, int mode, int fg_index, int bg_index);
// Black on white up to `x_limit`.
int msg_print_medium_limited(int x, int32_t n, int y, int x_limit);
