/*
 * Strips or adds blanks in terminated texts in place, and turns phase codes back into key
 * commands.
 */
#include "firmware/graph/trace/gscr_text.h"

#include <cstring>

#include "firmware/screen/calcstring/calc_string.h"
#include "registry/key_codes.h"

void gscr_strip_leading_blanks(char* text) {
  size_t skip = 0;
  while (text[skip] == ' ') ++skip;
  // The added 1 moves the terminator too, and memmove is needed because the ranges overlap.
  if (skip) std::memmove(text, text + skip, static_cast<size_t>(str_length(text + skip)) + 1);
}

void gscr_pad_text(char* text, int width) {
  int chars = 0;
  char* p = text;
  for (; *p; p = const_cast<char*>(str_next_char(p))) ++chars;
  for (; chars < width; ++chars) *p++ = ' ';
  *p = 0;
}

void gscr_phase_to_command(uint32_t* code) {
  if (*code == 356) *code = KEY_SKETCH_TANGENT;
  if (*code == 357) *code = KEY_SKETCH_NORMAL;
}
