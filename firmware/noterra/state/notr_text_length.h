#pragma once
// How the notebook measures and walks its texts: a line or memo buffer of
// 256 bytes, or a strip's stored text. A two-byte character is whole
// whatever its second byte (Xmin is 0x7F 0x00, If 0xF7 0x00), so a C-string
// length would end the text inside it; the measure never reads past the
// 256 bytes and never passes 255 text bytes.
#include <cstdint>

#include "firmware/noterra/docitem/notr_doc.h"
#include "firmware/screen/calcstring/calc_string.h"

inline int notr_text_length(const void* text) {
  constexpr int kMost = static_cast<int>(kNotrTextBuffer) - 1;
  const int n = str_length_n(static_cast<const char*>(text), static_cast<int>(kNotrTextBuffer));
  return n < kMost ? n : kMost;
}

// Bytes of the character that starts at `at` of a text so measured.
inline int notr_char_size(const void* text, int at) {
  return str_is_lead_byte(static_cast<const uint8_t*>(text)[at]) ? 2 : 1;
}

// The byte offset of character `index` of the text, its end when past it.
inline int notr_char_offset(const void* text, int index) {
  const int length = notr_text_length(text);
  int offset = 0;
  for (int chars = 0; chars < index && offset < length; ++chars) offset += notr_char_size(text, offset);
  return offset < length ? offset : length;
}
