#include "firmware/graph/trace/gscr_text.h"

#include <cstring>

void gscr_strip_leading_blanks(char* text) {
  size_t skip = 0;
  while (text[skip] == ' ') ++skip;
  if (skip) std::memmove(text, text + skip, std::strlen(text + skip) + 1);
}
