// The editor's buffer bounds, and whether a text can be laid out.
#include "firmware/expr/mathio/edit/math_edit_state.h"

#include <cstring>

#include "firmware/expr/mathio/encoding/mathio_encoding.h"
#include "firmware/expr/mathio/layout/mathio_layout.h"

MathEditState g_math_edit = {};

void mathio_set_buffer(const uint8_t* text) {
  g_math_edit.buffer_start = text;
  g_math_edit.buffer = const_cast<uint8_t*>(text);
  g_math_edit.cursor = 0;
}

bool mathio_fits(const uint8_t* text, MathBox* box) {
  if (!std::memchr(text, 0, kMathBufferSize)) return false;
  MathBufferScope scope(text);
  const MathLayoutState saved = g_math_layout;
  mathio_layout_reset();
  MathBox measured = {};
  const uint8_t* end = mathio_layout(text, &measured, 0, kMathMaxHeight);
  g_math_layout = saved;
  if (box) *box = measured;
  return end && *end == 0 && measured.height <= kMathMaxHeight;
}
