// The editor's buffer bounds, and whether a text can be laid out.
#include "firmware/expr/mathio/edit/math_edit_state.h"

#include "firmware/expr/mathio/encoding/mathio_encoding.h"
#include "firmware/expr/mathio/layout/mathio_layout.h"
#include "firmware/screen/calcstring/calc_string.h"

MathEditState g_math_edit = {};

void mathio_set_buffer(const uint8_t* text) {
  g_math_edit.buffer_start = text;
  g_math_edit.buffer = const_cast<uint8_t*>(text);
  g_math_edit.cursor = 0;
}

bool mathio_fits(const uint8_t* text, MathBox* box) {
  // A terminator where a token starts: Xmin's second byte 0 ends nothing.
  const int length = str_length_n(reinterpret_cast<const char*>(text), kMathBufferSize);
  if (length >= kMathBufferSize || text[length] != 0) return false;
  MathBufferScope scope(text);
  const MathLayoutState saved = g_math_layout;
  mathio_layout_reset();
  MathBox measured = {};
  const uint8_t* end = mathio_layout(text, &measured, 0, kMathMaxHeight);
  g_math_layout = saved;
  if (box) *box = measured;
  return end && *end == 0 && measured.height <= kMathMaxHeight;
}
