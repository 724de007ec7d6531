// DEL: removes the token before the cursor, or dissolves the template whose
// first box the cursor leaves, keeping the contents of its main boxes.
#include <cstring>

#include "firmware/expr/mathio/edit/math_text_length.h"
#include "firmware/expr/mathio/edit/mathio_edit.h"
#include "firmware/expr/mathio/encoding/mathio_encoding.h"

namespace {
// Text and attributes are parallel arrays: byte i of one belongs to byte i of the other, so a
// change of length has to go through splice, which shifts both alike.
uint8_t* text() { return g_math_edit.buffer; }
int text_length() { return mathio_text_length(text()); }
bool with_attributes() { return g_math_edit.attributes && g_math_edit.attributes_in_use; }

// Replaces bytes from..to of the text (and attributes) by `count` bytes.
void splice(int from, int to, const uint8_t* bytes, const uint8_t* attributes, int count) {
  // Offsets must satisfy from <= to <= length. The result is built in a zeroed scratch buffer, so
  // the bytes behind the new text become terminators. With length 10, from 3, to 5 and count 1 the
  // tail is 5 bytes and the new length 9.
  MathEditState& e = g_math_edit;
  const int length = text_length();
  uint8_t t[kMathBufferSize] = {}, a[kMathBufferSize] = {};
  const int tail = length - to;
  // A result that would leave no room for the terminator is refused whole, without telling the
  // caller.
  if (from + count + tail > kMathBufferSize - 1) return;
  std::memcpy(t, text(), from);
  if (count > 0) std::memcpy(t + from, bytes, count);
  std::memcpy(t + from + count, text() + to, tail);
  std::memcpy(text(), t, kMathBufferSize);
  if (with_attributes()) {
    std::memcpy(a, e.attributes, from);
    if (count > 0) std::memcpy(a + from, attributes, count);
    std::memcpy(a + from + count, e.attributes + to, tail);
    // Positions behind the new end go back to plain, so text typed there later does not pick up an
    // old colour.
    std::memset(a + from + count + tail, kMathPlainAttribute, kMathBufferSize - (from + count + tail));
    std::memcpy(e.attributes, a, kMathBufferSize);
  }
}

// The boxes DEL keeps of a dissolved template, as a bit set.
unsigned kept_boxes(uint8_t kind) {
  // Bit n stands for box n: 3 keeps boxes 0 and 1, 7 keeps 0 to 2, and 2 keeps box 1 but drops box
  // 0. Lists and matrices keep nothing.
  switch (kind) {
    case MK_FRACTION:
    case MK_ROOT:
      return 3;
    case MK_MIXED:
      return 7;
    case MK_LOGAB:
      return 2;
    case MK_LIST:
    case MK_MATRIX:
      return 0;
    default:
      return 1;
  }
}

bool box_is_empty(const uint8_t* head, int n) {
  const uint16_t offset = mathio_box_offset(n, head);
  // A box the template does not have counts as empty, and so does one that holds just the
  // placeholder.
  if (!offset) return true;
  const uint8_t* p = head + offset;
  const uint16_t length = mathio_box_length(p);
  return length == 0 || (length == 1 && *p == kMathPlaceholder);
}

bool all_boxes_empty(const uint8_t* head) {
  const uint8_t kind = mathio_template_kind(head);
  if (kind == MK_LIST || kind == MK_MATRIX) {
    // The walk covers 36 elements, handing over n both as a flat index and as row and column of a
    // grid six wide: n = 8 is row 1, column 2. Offset 0 means no such element and is passed over.
    for (int n = 0; n < 36; ++n) {
      const uint16_t offset = mathio_element_offset(head, n, n / 6, n % 6);
      if (offset && !(head[offset] == kMathPlaceholder && mathio_box_length(head + offset) == 1)) return false;
    }
    return true;
  }
  for (int n = 0; n < mathio_template_boxes(kind); ++n)
    if (!box_is_empty(head, n)) return false;
  return true;
}

// Removes the template at head, keeping its main boxes' contents without
// placeholders; the cursor goes where they begin.
void dissolve(const uint8_t* head) {
  // The kept contents are copied out first, because splice rewrites the buffer head points into. A
  // fraction at offset 4 holding 12 and 3 leaves 123 there, with the cursor at 4.
  MathEditState& e = g_math_edit;
  const uint8_t kind = mathio_template_kind(head);
  uint8_t bytes[kMathBufferSize], attributes[kMathBufferSize];
  int count = 0;
  const unsigned kept = kept_boxes(kind);
  for (int n = 0; n < 4; ++n) {
    if (!(kept >> n & 1)) continue;
    const uint16_t offset = mathio_box_offset(n, head);
    if (!offset) continue;
    const uint8_t* p = head + offset;
    const int length = mathio_box_length(p);
    for (int i = 0; i < length && count < kMathBufferSize; ++i) {
      // Only a placeholder that is alone in its box is dropped.
      if (p[i] == kMathPlaceholder && length == 1) continue;
      attributes[count] = with_attributes() ? e.attributes[p + i - text()] : kMathPlainAttribute;
      bytes[count++] = p[i];
    }
  }
  int from = static_cast<int>(head - text());
  const int to = from + mathio_template_length(head);
  // A placeholder base goes with its power.
  if (kind == MK_POWER && from > 0 && text()[from - 1] == kMathPlaceholder) --from;
  splice(from, to, bytes, attributes, count);
  e.cursor = static_cast<uint16_t>(from);
}

// A box left empty gets the placeholder.
void fill_empty_box() {
  MathEditState& e = g_math_edit;
  const uint8_t* p = text() + e.cursor;
  if (e.cursor == 0) return;
  const uint8_t before = mathio_position_class(mathio_prev(p));
  const uint8_t after = mathio_position_class(p);
  // The cursor has to stand directly between something that opens a box and something that ends
  // one; otherwise the box still has contents and nothing is inserted.
  const bool opens = before == MC_BOX_OPEN || before == MC_DIVIDER || before == MC_LIST_OPEN ||
                     before == MC_MATRIX_OPEN || before == MC_BOX_STEP;
  const bool closes = after == MC_BOX_CLOSE || after == MC_BOX_STEP || after == MC_DIVIDER || after == MC_LIST_CLOSE ||
                      after == MC_MATRIX_CLOSE;
  if (!opens || !closes) return;
  const uint8_t placeholder = kMathPlaceholder;
  // The placeholder takes the colour of the byte before it. The cursor is not moved, so it ends up
  // in front of the placeholder.
  const uint8_t attribute = with_attributes() ? e.attributes[e.cursor - 1] : kMathPlainAttribute;
  splice(e.cursor, e.cursor, &placeholder, &attribute, 1);
}

bool is_opener_class(uint8_t c) {
  return c == MC_BOX_OPEN || c == MC_BOX_STEP || c == MC_DIVIDER || c == MC_STACK_OPEN || c == MC_LIST_OPEN ||
         c == MC_MATRIX_OPEN;
}
}  // namespace

void mathio_remove_range(int from, int to) {
  splice(from, to, nullptr, nullptr, 0);
  // The cursor must be set before fill_empty_box, which looks at the tokens on both sides of it.
  // The null sources are fine because splice reads them only for a count above 0.
  g_math_edit.cursor = static_cast<uint16_t>(from);
  fill_empty_box();
}

int mathio_delete() {
  MathEditState& e = g_math_edit;
  const int length = text_length();
  uint8_t* t = text();
  // The last single byte is wiped together with the whole buffer. Attributes stay as they are
  // here; mathio_handle_key resets them at the next key that finds the text empty.
  if (e.cursor >= length && length < 2) {
    std::memset(t, 0, kMathBufferSize);
    e.cursor = 0;
    return MATH_EDIT_REDRAW;
  }
  if (e.cursor == 0) return MATH_EDIT_REDRAW;
  const uint8_t* at = t + e.cursor;
  const uint8_t* before = mathio_prev(at);
  const uint8_t before_class = mathio_position_class(before);
  // The mixed fraction's mark has no class of its own, so it is recognised by its byte value.
  if (is_opener_class(before_class) || (before_class == MC_NONE && *before == kMathMixedMark)) {
    // Leaving the start of a box: dissolve the template when its boxes are
    // empty, or (fraction, root, mixed fraction) the boxes before this one.
    int index1 = 0, index2 = 0;
    const uint8_t* head = mathio_enclosing_template(at, &index1, &index2);
    if (head) {
      const uint8_t kind = mathio_template_kind(head);
      // In the first box index1 is 0 and the loop does not run, so these three kinds dissolve even
      // with contents. At the start of a denominator under a 5, box 0 is not empty and the cursor
      // only steps left.
      bool empty_before = kind == MK_FRACTION || kind == MK_ROOT || kind == MK_MIXED;
      for (int n = 0; n < index1 && empty_before; ++n) empty_before = box_is_empty(head, n);
      if (all_boxes_empty(head) || empty_before) {
        dissolve(head);
        return MATH_EDIT_REDRAW;
      }
    }
    mathio_step_cursor(-1);
    return MATH_EDIT_REDRAW;
  }
  if (before_class == MC_BOX_CLOSE || before_class == MC_STACK_CLOSE || before_class == MC_LIST_CLOSE ||
      before_class == MC_MATRIX_CLOSE) {
    mathio_step_cursor(-1);  // into the template that ends here
    return MATH_EDIT_REDRAW;
  }
  // Starting at the head behind the placeholder, dissolve also takes the placeholder base, and the
  // exponent's contents remain.
  if (*before == kMathPlaceholder && mathio_is_placeholder_power(before)) {
    dissolve(before + 1);
    return MATH_EDIT_REDRAW;
  }
  // mathio_prev has already found the token's start, so a two-byte token goes whole. A placeholder
  // alone in its box is removed and put back by fill_empty_box, with the cursor now before it.
  const int from = static_cast<int>(before - t);
  splice(from, e.cursor, nullptr, nullptr, 0);
  e.cursor = static_cast<uint16_t>(from);
  fill_empty_box();
  return MATH_EDIT_REDRAW;
}
