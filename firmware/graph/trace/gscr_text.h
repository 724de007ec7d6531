#pragma once
// Small text helpers of the graph screens that other applications use too.
#include <cstdint>

// Removes the leading blanks of a terminated text in place.
void gscr_strip_leading_blanks(char* text);
// Pads a token string with blanks up to `width` characters (a two-byte
// character counts one); a longer text stays as it is. The buffer must
// hold width + 1 bytes beyond the text's own two-byte characters.
void gscr_pad_text(char* text, int width);
// The program-command phases of Tangent and Normal (356, 357) as their
// commands (30221, 30222); other codes stay.
void gscr_phase_to_command(uint32_t* code);
