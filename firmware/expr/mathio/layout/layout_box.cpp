// Laying out one box of a template.
#include "firmware/expr/mathio/layout/layout_box.h"

#include "firmware/expr/mathio/encoding/mathio_encoding.h"
#include "firmware/expr/mathio/layout/mathio_layout.h"
#include "firmware/tokens/token_text.h"

// Measures or places one box and then puts the font and attribute back, whether or not that
// worked, so that the caller goes on with its own. When it is neither measuring nor placing it
// returns p itself, which is not the box's end.
const uint8_t* mathio_lay_box(const uint8_t* p, MathBox* box, int x, int y, bool small_font, bool measure) {
  MathLayoutState& s = g_math_layout;
  if (!p) return nullptr;
  if (!measure && !mathio_layout_places()) return p;
  const int font = s.font;
  const uint8_t attribute = s.attribute;  // the template's strokes keep theirs
  if (small_font) s.font = kMathSmallFont;
  const uint8_t* end = measure ? mathio_measure(p, box) : mathio_layout(p, box, x, y);
  s.font = font;
  s.attribute = attribute;
  if (!end) return nullptr;
  const uint8_t c = mathio_position_class(end);
  if (c == MC_BOX_CLOSE || c == MC_BOX_STEP || c == MC_DIVIDER) return end;
  // Valid once a list or matrix handler has set in_list.
  if (s.in_list && (c == MC_LIST_CLOSE || c == MC_MATRIX_CLOSE)) return end;
  return nullptr;
}

void mathio_token_name(char* dst, unsigned code) {
  dst[0] = 0;
  input_token_text(dst, code);
}
