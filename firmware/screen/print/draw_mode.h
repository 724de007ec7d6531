#pragma once
// Mode bits of the glyph drawers and the printers.
#include <cstdint>

// DrawMode: the large-font drawer and every printer that uses it.
enum DrawMode : int {
  DRAW_REVERSE = 1,      // ink in the background colour, paper in the foreground
  DRAW_INVERT_FG = 2,    // the foreground colour is NOT-ed before drawing
  DRAW_TRANSPARENT = 32, // only ink pixels are drawn (with reverse: only paper)
  DRAW_SCREEN_ROWS = 64, // y counts from the status bar's top; may reach row 215
};

// Mode bits of the medium, small and code-page drawers.
enum GlyphMode : int {
  GLYPH_REVERSE = 1,
  GLYPH_TRANSPARENT = 2,  // only ink (with reverse: only paper), in the foreground
  GLYPH_NOT = 4,          // both colours NOT-ed
  GLYPH_SMALL2 = 16,      // small printer: the second small font
  GLYPH_SCREEN_ROWS = 64,
};

// Medium print modes may ask for a white copy one pixel right and down first.
constexpr int kMediumWhiteOffset = 0x8000;

// Font-mode words of the width measures.
enum FontModeWord : int {
  FONT_WORD_LARGE = 0x100,
  FONT_WORD_MEDIUM = 0x200,
  FONT_WORD_SMALL = 0x300,
  FONT_WORD_SMALL2 = 0x400,
  FONT_WORD_PLUS_ONE = 0x8000,  // one more pixel for the small fonts
};

// Inline control codes that move the pen instead of drawing.
enum ControlCode : unsigned {
  CTRL_LEFT = 0xF9C8,
  CTRL_RIGHT = 0xF9C9,
  CTRL_NEWLINE = 0xF9CA,
  CTRL_HOME = 0xF9CD,
};

// A medium print mode (0-3, 16-19, 32-35; bits 1 and 2 exchanged) as a
// drawer mode; anything else gives 16. Bit 0x8000 is ignored.
int font_map_mode(int medium_print_mode);
// The small print mode table of the outlined printer; anything else 0.
int font_small_print_mode(int mode);
// A DrawMode for the code-page drawer: 1 stays 1, 2 -> 4, 32 -> 2, 64 stays.
int draw_mode_to_codepage(int draw_mode);
