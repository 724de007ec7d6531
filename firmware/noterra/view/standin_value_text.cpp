// STAND-IN for the notebook's value layout (see standin_value_text.h).
#include "firmware/noterra/view/standin_value_text.h"

#include <cstring>

#include "firmware/expr/format/result/fmt_result.h"

// Copies the raw bytes into a CalcValue before formatting, then cuts the text to 255 characters,
// since strncpy alone may leave it unterminated.
void notr_value_text(const uint8_t* value, char* out) {
  CalcValue v;
  std::memcpy(v.b, value, sizeof v.b);
  char text[kFmtTextSize] = {};
  fmt_value_default(&v, text);
  std::strncpy(out, text, kNotrValueTextSize - 1);
  out[kNotrValueTextSize - 1] = '\0';
}
