#pragma once
// Tokens shown by their display names: one code, a token string cut or
// padded to a width, appending within a byte limit, and the display name of a
// storage-memory path.
#include <cstdint>

// Room a destination of input_token_text needs: the longest name, its blank
// and the terminator.
constexpr int kTokenTextSize = 34;

// Writes the display name of `code` (one byte below 0x100, else lead byte
// and second byte) into `dst` and returns dst. A two-byte code whose first
// byte is no lead byte leaves dst as it was. While the units feature is off
// (examination mode), unit tokens and the conversion arrow 0x7F57 show "@".
char* input_token_text(char* dst, unsigned code);
// Display width of a code in columns of the large font (characters of its
// display text, a two-byte character counting once).
int tok_display_width(unsigned code);
// The display text of a token string exactly `width` columns wide: a name
// that does not fit is cut, a short string padded with blanks; width < 1
// gives the empty text. `dst` needs room for width characters of two bytes.
char* input_tokens_to_text(char* dst, const char* tokens, int width);
// Appends the display names of the string's tokens to the text already in
// dst while the bytes appended stay below `limit` (at most limit - 1).
char* input_tokens_to_text_n(char* dst, const char* tokens, int limit);
// The display name of a storage file from its 16-bit path (ended by 0 or
// 0xFFFF): the part after the last backslash, at most 12 characters, cut at
// the first 0xFF byte, within `capacity` bytes. Returns its length + 1.
int path_display_name(const uint16_t* path, char* dst, int capacity);
