// STAND-INS for services of the expression language: until it exists a text
// is already prepared, and math text is taken as its own linear form. Delete
// this file when the expression language provides both functions.
#include <cstring>

#include "firmware/storage/stored_items/clipboard.h"

int expr_prepare_buffer(char* buffer, int a, int b) {
  (void)buffer, (void)a, (void)b;
  return 1;
}

void mathio_linear_text(const char* math, char* out) {
  if (out != math) std::strncpy(out, math, kPasteBufferSize - 1);
  out[kPasteBufferSize - 1] = 0;
}
