#pragma once
// Calculator texts of the annotations: copies cut at whole characters, and
// appends that stop at a limit and end with the ellipsis character.
#include <cstddef>

// Bytes of the longest prefix of `text` that has at most `max` bytes and
// splits no two-byte character.
size_t annotation_text_fit(const char* text, size_t max);
// Copies at most `max` bytes of whole characters into `out` (max + 1 bytes)
// and terminates; null empties it.
void annotation_text_copy(char* out, const char* text, size_t max);
// Appends the source when both together have at most `max` bytes (true);
// otherwise what fits, then the ellipsis 0xE6 0x91 as the last two bytes
// before the terminator at `max` (one byte earlier when byte max - 2 would
// be the second byte of a character), and false. `dest` holds max + 1 bytes.
bool text_append_limited(char* dest, const char* source, size_t max);
