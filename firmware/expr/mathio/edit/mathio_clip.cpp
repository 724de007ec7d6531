// Clip mode: the selection, copy, cut and paste through the clipboard item,
// and colouring a selected range.
#include <cstring>

#include "firmware/expr/mathio/edit/math_text_length.h"
#include "firmware/expr/mathio/edit/mathio_edit.h"
#include "firmware/expr/mathio/encoding/mathio_encoding.h"
#include "firmware/kernel/kern_screen_services.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/storage/stored_items/clipboard.h"
#include "registry/error_codes.h"
#include "registry/key_codes.h"

namespace {
int kernel_error_box(uint32_t code) {
  kglue_error_box(code);
  return 0;
}
}  // namespace

// Errors are reported through this pointer, so another handler can take the place of the kernel's
// error box.
int (*g_mathio_report_error)(uint32_t code) = kernel_error_box;

namespace {
constexpr uint8_t kClipShiftState = 2;
int text_length() { return mathio_text_length(g_math_edit.buffer); }
}  // namespace

// Gives the range in text order whichever way it was extended, with to one past the last byte:
// anchor 5 and cursor 2 give 2 to 5. A negative anchor means nothing is selected.
bool mathio_selection_range(int* from, int* to) {
  const MathEditState& e = g_math_edit;
  if (e.anchor < 0) return false;
  *from = e.anchor < e.cursor ? e.anchor : e.cursor;
  *to = e.anchor < e.cursor ? e.cursor : e.anchor;
  // Either end may lie behind the text, so the range is cut to its length before it is tested for
  // being empty.
  if (*to > text_length()) *to = text_length();
  return *from != *to && *from < text_length();
}

// Builds the new text and attributes in local buffers and copies them back at the end. When the
// result would not fit, text and cursor stay unchanged and nothing is reported.
void mathio_paste(const uint8_t* text, const uint8_t* attributes, int length) {
  MathEditState& e = g_math_edit;
  if (length < 1 || length > kMathBufferSize - 1) return;
  const int total = text_length();
  int at = e.cursor, end = e.cursor;
  if (e.buffer[at] == kMathPlaceholder) ++end;  // the placeholder gives way
  // A placeholder that gives way counts as free space: one byte still fits into a full 255-byte
  // text when it replaces one.
  if (total - (end - at) + length > kMathBufferSize - 1) return;
  uint8_t t[kMathBufferSize] = {}, a[kMathBufferSize];
  std::memset(a, kMathPlainAttribute, sizeof a);
  std::memcpy(t, e.buffer, at);
  std::memcpy(t + at, text, length);
  std::memcpy(t + at + length, e.buffer + end, total - end);
  // A first attribute byte of 0xFF means that the pasted text brings no attributes, and it then
  // takes the plain one.
  const bool given = attributes && attributes[0] != 0xFF;
  if (e.attributes) {
    if (e.attributes_in_use) {
      std::memcpy(a, e.attributes, at);
      std::memcpy(a + at + length, e.attributes + end, total - end);
    }
    if (given) std::memcpy(a + at, attributes, length);
    std::memcpy(e.attributes, a, sizeof a);
    if (given) e.attributes_in_use = 1;
  }
  // The zeros behind the new text are copied too, so it stays terminated.
  std::memcpy(e.buffer, t, sizeof t);
  e.cursor = static_cast<uint16_t>(at + length);
}

// Unlike a selection range, to is included here. Mode 1 replaces bits 4-6 and mode 2 the low
// nibble: from 0x70, colour 2 gives 0x20 or 0x72. Other modes change nothing.
void mathio_set_colour_range(int from, int to, uint8_t colour, int mode) {
  MathEditState& e = g_math_edit;
  if (!e.attributes) return;
  for (int i = from; i <= to && i < kMathBufferSize; ++i) {
    uint8_t& a = e.attributes[i];
    if (mode == 1)
      a = static_cast<uint8_t>((a & 0x8F) | (colour & 7) << 4);
    else if (mode == 2)
      a = static_cast<uint8_t>((a & 0xF0) | (colour & 15));
  }
}

int mathio_copy_selection(bool cut) {
  int from = 0, to = 0;
  if (!mathio_selection_range(&from, &to)) return MATH_EDIT_FAILED;
  const uint8_t* text = g_math_edit.buffer;
  // A placeholder alone is an empty slot, not content to copy.
  if (to - from == 1 && text[from] == kMathPlaceholder) return MATH_EDIT_FAILED;
  if (var_clip_store(reinterpret_cast<const char*>(text + from), static_cast<uint32_t>(to - from), kClipMath)) {
    g_mathio_report_error(ERR_MEMORY);
    return MATH_EDIT_FAILED;
  }
  // The text is removed only after the clipboard has taken it, so a failed store loses nothing.
  if (cut) {
    mathio_remove_range(from, to);
    g_math_edit.anchor = -1;
  }
  return MATH_EDIT_REDRAW;
}

int mathio_clip_key(uint16_t key) {
  MathEditState& e = g_math_edit;
  if (key == KEY_CLIP) {
    setup_set_shift_state(kClipShiftState);
    g_setup_record[SETUP_INSERT] = 2;
    // The complement keeps the start position while staying negative, so nothing is selected yet.
    // Cursor 5 is held as -6, and 0 as -1, which plain negation could not tell from no mark.
    e.anchor = static_cast<int16_t>(~e.cursor);
    return MATH_EDIT_REDRAW;
  }
  // The first key after KEY_CLIP turns the held position back into a real anchor: ~(-6) is 5.
  if (e.anchor < 0) e.anchor = static_cast<int16_t>(~e.anchor);
  const uint8_t* text = e.buffer;
  const uint8_t* p = text + e.cursor;
  if (key == KEY_CLIP_UP || key == KEY_CLIP_DOWN) {
    // The innermost template around the cursor in which DOWN would move.
    const uint8_t* head = nullptr;
    // The selection becomes the whole template, from its first byte to one past its last. Without
    // such a template, anchor and cursor stay as they are.
    if (mathio_box_up_down(p, false, &head)) {
      e.anchor = static_cast<int16_t>(head - text);
      e.cursor = static_cast<uint16_t>(head - text + mathio_template_length(head));
    }
    return MATH_EDIT_REDRAW;
  }
  return mathio_extend_selection(key == KEY_CLIP_RIGHT ? 1 : -1);
}
