// The editor's buffer bounds, and whether a text can be laid out. The full
// layout measure (pixel heights) belongs with the layout code; this answers
// by length and template nesting.
#include "firmware/expr/mathio/edit/math_edit_state.h"

#include "firmware/expr/mathio/encoding/mathio_encoding.h"

MathEditState g_math_edit = {nullptr, nullptr, 0};

void mathio_set_buffer(const uint8_t* text) {
  g_math_edit.buffer_start = text;
  g_math_edit.buffer = const_cast<uint8_t*>(text);
  g_math_edit.cursor = 0;
}

bool mathio_fits(const uint8_t* text) {
  MathBufferScope scope(text);
  int depth = 0;
  const uint8_t* end = mathio_scan_end();
  const uint8_t* p = text;
  for (; p < end && *p; p = mathio_next(p)) {
    switch (mathio_position_class(p)) {
      case MC_BOX_OPEN: case MC_LIST_OPEN: case MC_MATRIX_OPEN:
        if (++depth > kMathMaxNesting) return false;
        break;
      case MC_BOX_CLOSE: case MC_BOX_STEP: case MC_LIST_CLOSE: case MC_MATRIX_CLOSE:
        --depth;
        break;
      default:
        break;
    }
  }
  return p < end;
}
