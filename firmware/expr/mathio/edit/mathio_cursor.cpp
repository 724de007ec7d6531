// Cursor moves: one token left or right, and up or down between the boxes
// of the templates around the cursor.
#include "firmware/expr/mathio/edit/math_text_length.h"
#include "firmware/expr/mathio/edit/mathio_edit.h"

#include <cstring>

#include "firmware/expr/mathio/encoding/mathio_encoding.h"
#include "firmware/expr/mathio/layout/layout_hit.h"

namespace {
uint8_t* text() { return g_math_edit.buffer; }
int text_length() { return mathio_text_length(text()); }

bool is_separator(const uint8_t* p) {
  const uint8_t c = mathio_position_class(p);
  if ((c >= MC_BOX_OPEN && c <= MC_STACK_CLOSE) || (c >= MC_LIST_OPEN && c <= MC_MATRIX_CLOSE)) return true;
  // The mixed fraction's mark right after its head.
  return *p == kMathMixedMark && p - 2 >= g_math_edit.buffer_start && p[-2] == 0x7F && p[-1] == 0x5F;
}

bool ends_box(const uint8_t* p) {
  const uint8_t c = mathio_position_class(p);
  return c == MC_BOX_CLOSE || c == MC_BOX_STEP || c == MC_DIVIDER || c == MC_LIST_CLOSE || c == MC_MATRIX_CLOSE;
}

// Where the cursor may rest: the ends of the text, before a token, or at
// the end of a box; never just after a placeholder, never between a matrix
// row's end and the next row.
bool rests_at(const uint8_t* p) {
  const uint8_t* t = text();
  if (p <= t || mathio_at_end(p)) return true;
  const uint8_t* before = mathio_prev(p);
  if (*before == kMathPlaceholder && mathio_position_class(before) != MC_TEMPLATE) return false;
  if (!is_separator(p)) return true;
  if (!ends_box(p)) return false;
  // The close of a matrix row followed by the next row's opener.
  return !(mathio_position_class(before) == MC_MATRIX_CLOSE);
}

// The box one template offers above (up) or below its box index1 (matrix:
// row index1, column index2); null when it offers none.
const uint8_t* box_of_template(const uint8_t* head, int index1, int index2, bool up) {
  const uint8_t kind = mathio_template_kind(head);
  int target = -1;
  switch (kind) {
    case MK_INTEGRAL:
      target = up ? 2 : 1;
      break;
    case MK_FRACTION:
      target = up ? 0 : 1;
      break;
    case MK_MIXED:
      if (index1 == 0) return nullptr;
      target = up ? 1 : 2;
      break;
    case MK_SIGMA:
      if (index1 == 2) return nullptr;
      target = up ? 3 : 1;
      break;
    case MK_MATRIX: {
      const int row = index1 + (up ? -1 : 1);
      if (row < 0) return nullptr;
      const uint16_t offset = mathio_matrix_element_offset(head, row, index2);
      return offset ? head + offset : nullptr;
    }
    default:
      return nullptr;
  }
  if (target == index1) return nullptr;
  const uint16_t offset = mathio_box_offset(target, head);
  return offset ? head + offset : nullptr;
}
}  // namespace

const uint8_t* mathio_box_up_down(const uint8_t* p, bool up, const uint8_t** template_head) {
  for (int guard = 0; guard <= kMathMaxNesting + 1; ++guard) {
    int index1 = 0, index2 = 0;
    const uint8_t* head = mathio_enclosing_template(p, &index1, &index2);
    if (!head) break;
    if (const uint8_t* target = box_of_template(head, index1, index2, up)) {
      if (template_head) *template_head = head;
      return target;
    }
    p = head;
  }
  return nullptr;
}

uint16_t mathio_step_cursor(int direction) {
  MathEditState& e = g_math_edit;
  const uint8_t* t = text();
  const uint8_t* p = t + e.cursor;
  if (direction > 0) {
    if (mathio_at_end(p)) {
      p = t;
    } else {
      do p = mathio_next(p);
      while (!rests_at(p));
    }
  } else {
    if (p <= t) {
      p = t + text_length();
    } else {
      do p = mathio_prev(p);
      while (!rests_at(p));
    }
  }
  e.cursor = static_cast<uint16_t>(p - t);
  return e.cursor;
}

uint16_t mathio_skip_placeholder(int direction) {
  MathEditState& e = g_math_edit;
  if (e.cursor > 0 && text()[e.cursor - 1] == kMathPlaceholder && mathio_position_class(text() + e.cursor - 1) == 0)
    mathio_step_cursor(direction);
  return e.cursor;
}

// UP and DOWN: the first template around the cursor, from the inside out,
// that offers a box above or below; the cursor goes to the position of that
// box nearest to where it stands on screen, never just after a placeholder.
int mathio_move_vertical(bool up) {
  MathEditState& e = g_math_edit;
  const uint8_t* target = mathio_box_up_down(text() + e.cursor, up, nullptr);
  if (!target) return up ? MATH_EDIT_LEAVE_UP : MATH_EDIT_LEAVE_DOWN;
  const uint8_t* nearest = mathio_nearest_position(target, target + mathio_box_length(target));
  e.cursor = static_cast<uint16_t>(nearest - text());
  mathio_skip_placeholder(-1);
  return MATH_EDIT_REDRAW;
}
