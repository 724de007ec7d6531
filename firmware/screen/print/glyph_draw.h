#pragma once
// Glyph drawers: one glyph into the video memory (or a code image), every
// pixel clipped to the screen, and to work-area row 191 without the
// screen-rows bit. A code image is the work area as 3-bit codes, 384 x 192,
// two pixels a byte (192 bytes a row); its rows are work-area rows.
#include <cstdint>

constexpr int kCodeImageBytes = 384 * 192 / 2;

// Large glyph (18 x 24) with DrawMode bits 1, 2, 32 and 64; y is work-area
// (screen row with 64).
void disp_draw_glyph(int mode, int x, int y, const uint8_t* glyph, uint16_t fg, uint16_t bg);
// Medium glyph (18 rows; modes 16-31 add 3 blank rows above, 32-47 six).
void font_draw_glyph_medium(int y, int mode, int x, const uint8_t* glyph, int width, uint16_t fg, uint16_t bg,
                            uint8_t* code_image);
// Small glyph: 10 rows.
void font_draw_glyph_small(int y, int mode, int x, const uint8_t* glyph, int width, uint16_t fg, uint16_t bg,
                           uint8_t* code_image);
// Code-page glyph of the given height.
void font_draw_glyph_codepage(int y, int x, const uint8_t* glyph, int mode, int width, int height, uint16_t fg,
                              uint16_t bg, uint8_t* code_image);
// Label glyph: 16 rows, ink only; y is work-area.
void font_draw_label_glyph(int y, int x, const uint8_t* glyph, int width, uint16_t colour);
// The pixel writer of the small and code-page drawers.
void font_put_code_pixel(uint16_t colour, int y, int x, int mode, uint8_t* code_image);

// The drawers above with the glyph's own width (its row stride and ink
// columns) apart from the cell width drawn; columns at or beyond the glyph's
// width are paper.
void glyph_draw_medium_cell(int y, int mode, int x, const uint8_t* glyph, int glyph_width, int cell_width,
                            uint16_t fg, uint16_t bg, uint8_t* code_image);
void glyph_draw_small_cell(int y, int mode, int x, const uint8_t* glyph, int glyph_width, int cell_width,
                           uint16_t fg, uint16_t bg, uint8_t* code_image);
void glyph_draw_codepage_cell(int y, int x, const uint8_t* glyph, int mode, int glyph_width, int cell_width,
                              int height, uint16_t fg, uint16_t bg, uint8_t* code_image);
