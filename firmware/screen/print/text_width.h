#pragma once
// Width measures of texts in pixels.

// By font-mode word (0x100 large, 0x200 medium, 0x300 small, 0x400 second
// small; 0x8000 adds one pixel to the small widths); -1 for another word.
int font_string_width(const char* text, int font_mode);
// One character by the same words.
int font_char_width(unsigned code, int font_mode);
// 18 a character, control codes moving as in printing (0xF9CA moves the
// cursor row as printing does); stops at a character without a glyph or at
// 384; the code-page width while a fetcher is installed.
int font_width_large(const char* text);
int font_width_medium(const char* text);
int font_width_small(const char* text, int mode);
