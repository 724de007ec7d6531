#pragma once
// Stepping through a code-page text (a text of the Chinese and Japanese
// message tables) as font_print_codepage reads it.

// The bytes (1 to 4) of the first character of a code-page text; 0 at its
// end, also for a character that the terminator cuts short.
int font_codepage_char_bytes(const char* text);
