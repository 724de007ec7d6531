#pragma once
// The length of a 2-D text held in an editor's 256-byte buffer. A two-byte
// token is whole whatever its second byte (Xmin is 0x7F 0x00), so a plain
// strnlen would end the text inside it; the measure never reads past the
// buffer and never passes its 255 token bytes.
#include <cstdint>

#include "firmware/expr/mathio/edit/math_edit_state.h"
#include "firmware/screen/calcstring/calc_string.h"

inline int mathio_text_length(const uint8_t* text) {
  const int n = str_length_n(reinterpret_cast<const char*>(text), kMathBufferSize);
  return n < kMathBufferSize - 1 ? n : kMathBufferSize - 1;
}
