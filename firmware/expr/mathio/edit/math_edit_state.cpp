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
  // The ends of the templates that enclose the scan position.
  const uint8_t* ends[kMathMaxNesting + 1];
  int depth = 0;
  const uint8_t* p = text;
  for (; !mathio_at_end(p); p = mathio_next(p)) {
    while (depth > 0 && ends[depth - 1] <= p) --depth;
    if (mathio_position_class(p) != MC_TEMPLATE) continue;
    if (depth == kMathMaxNesting) return false;
    ends[depth++] = p + mathio_template_length(p);
  }
  return p < text + kMathBufferSize && *p == 0;
}
